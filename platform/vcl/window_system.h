#pragma once

// Hands the requests queued for the window system (a new window title, say)
// to it now, without handling a single event. Does nothing off X11.
void FlushWindowSystem();
