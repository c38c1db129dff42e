#pragma once

// Registers the resource files of every library. Resources compiled into a
// static library are dropped by the linker unless something names them, so
// the program and every test call this once before touching ":/...".
void initTQResources();
