#pragma once

// The program was asked to stop (TERM, INT or HUP). The signal handler sets it
// directly, so a start-up step or a pause that runs no event loop sees it at
// once; every later start-up step and every pause of the GUI thread ends on
// it, and the program then ends as from its event loop.
namespace StopRequest {

// Safe in a signal handler: one lock-free store; the first signal is kept.
void set(int signal);
// The signal that asked, 0 when none did.
int signal();
inline bool requested() { return signal() != 0; }
// A new application object starts with none.
void clear();

} // namespace StopRequest
