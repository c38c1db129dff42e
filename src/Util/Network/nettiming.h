#pragma once

// The long pauses of the network code (card checks, supplicant polls, scan
// cycles) go through here, so a test can shrink them by one factor. Process
// time limits are not scaled. The scale is 1 on the instrument.
namespace NetTiming {

void setScale(double scale);
double scale();
// ms scaled, at least 1.
int scaled(int ms);
// Config::msSleep of the scaled time: the caller's events keep running.
void sleep(int ms);

} // namespace NetTiming
