#pragma once

// The macro processor's start-up step: registers its persistent classes with the object
// factory by class id, creates the process's macro table (vdtMacroInfo::smpMacroInfo) unless
// something created it before, and installs the template parser as the model's text check
// (vdtMacroTextCheck). Registering an id twice changes nothing. The program entry calls it
// once, after the model's registration and before any template text is parsed or validated.
void vdtpEnableMacroRuntimeObjects();
