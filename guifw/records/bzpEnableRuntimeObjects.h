#pragma once

// Registers the GUI framework's persistent classes (the log item, the list of log items and
// the font spec) with the object factory by class id, so that stored objects of their ids can
// be created. Registering again changes nothing. Called once at start-up, after the other
// libraries' registrations and before any stream is read.
void bzpEnableRuntimeObjects();
