#pragma once

// Registers every stored class of the platform library (file values, paths, file streams,
// spilling buffers, sorted listings and the typed containers of files and paths) with the
// object factory by class id, so that each is creatable in any program that calls this,
// whether or not the linker kept the class's own registration object. Registering an id twice
// changes nothing. Called once at start-up, right after bpEnableRuntimeObjects and before any
// stream is read.
void bpEnablePlatformRuntimeObjects();
