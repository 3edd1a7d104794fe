// One pass over the pending window-system events while a long operation polls for an abort.
#pragma once

class QWidget;

// Delivers what is pending except timers and socket input. A mouse press, double click or
// wheel turn reaches only `exempt` and what lies inside it; a key, shortcut or close request
// only `exempt`'s window. Everything else (paint, expose, resize, focus) is delivered.
void zpDispatchPending(QWidget* exempt);
