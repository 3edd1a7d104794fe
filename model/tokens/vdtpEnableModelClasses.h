#pragma once

// Registers every stored class of the model with the object factory by class id,
// in ascending id order, as the foundation's bpEnableRuntimeObjects does for its own. Each class
// also registers itself (by id and by name) through its own registration object; calling this
// keeps those objects linked into every program that reads model files. Registering an id twice
// changes nothing. Called once at start-up, after the foundation's and the platform's, before
// any stream is read.
void vdtpEnableModelClasses();
