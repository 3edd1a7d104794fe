#pragma once

// Registers the class library's classes and the foundation's listed classes with the object
// factory by class id, so that each is creatable whether or not its own registration ran.
// Registering an id twice changes nothing. Called once at start-up before any stream is read.
void bpEnableRuntimeObjects();
