// What the stand-in receiver does with the jobs that it gets.
#pragma once

#include <optional>
#include <string>

struct Switches
{
    std::wstring keepAs;   // --keep PATH: move each finished job file there, or into PATH if it ends in a backslash
    std::wstring log;      // --log PATH: append a line for each call
    std::wstring starts;   // --starts PATH: append a line for each start of the program, and whether it serves
    bool refuse = false;   // --refuse: accept no job
    int cancelAtPoll = 0;  // --cancel-at N: answer the n-th poll, and only that, with "cancel"
    int exitAtPoll = 0;    // --exit-at N: die in the n-th poll
    bool hasWindow = true; // --no-window
};

// From the command line and the environment. Nothing for a switch that is not known.
std::optional<Switches> ReadSwitches();

// Gives the RPC procedures their orders, before the server listens.
void ServeWith(Switches switches);

// Writes to the file of starts, when there is one.
void LogStart(bool serves);
