#pragma once

#include <QString>

class OKInformationDialog;
class QWidget;

// The start-up steps of the program, called by tqMain in this order (see
// startup.cpp); all run in the GUI thread before the event loop.

// Creates the working folders below the application folder and makes it
// the current directory.
void initDir();
// On a first start chooses and stores a default time zone and corrects the
// clocks; always applies the stored zone to the system.
void setTimeZone();
// Keeps at most the two newest core dumps, none older than one month.
void checkDump();
// Sets the wired card's MAC address and brings up the wired network, or
// leaves the network to Wi-Fi; returns its start-up log text.
QString initNetWork();
// Starts the cloud library's network control (4G); returns its log text.
QString init4GNet();
// Synchronises the clock from the network; returns its log text.
QString sync_time();
// Does a factory reset that was cut short again, whole, with the database
// open; the loggers then start afresh in the log folder it emptied.
void finishPendingReset();
// The box that tells of a factory reset that did not finish, with the
// number of files or folders that stayed and whether the database's old
// records stayed.
OKInformationDialog* unfinishedResetBox(int left, bool records, QWidget* parent);
// After a factory reset that ran to its end with paths or records left,
// shows that box
// before the first window, until the operator takes it in; nothing is
// removed.
void showUnfinishedReset();
// The box that tells of an upgrade the start script can no longer finish
// (DevVersion::cannotFinish).
OKInformationDialog* unfinishedInstallBox(QWidget* parent);
// With such an install, shows that box before the first window, until the
// operator takes it in, and names the script's mark in the main log.
void showUnfinishedInstall();

// Stops every worker thread the run has made, in one order, and waits for
// each: called once the windows are gone and before the application object
// goes, on every road that ends the program.
void stopWorkerThreads();

// The whole start-up: both roads, ending in the event loop; returns its
// exit code, or 0 after a restart request.
int tqMain(int& argc, char** argv);
