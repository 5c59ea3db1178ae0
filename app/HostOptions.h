#pragma once

#include "CommandLine.h"
#include "host/ProgramHost.h"

// What every run of the program asks of its host: the content folder (this checkout's by default), the
// data folder and assets given, the seed (a random one unless given), the system's locale, and the log and
// analytics kept in the data folder.
ProgramHost::Options HostOptionsFor(const LaunchOptions& options);
