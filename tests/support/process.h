#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_folder.h"

namespace Qwyn {

struct ProcessResult {
    int status = 0;      ///< The exit status, or 128 plus the signal that ended the process.
    std::string output;  ///< Standard output.
    std::string log;     ///< Standard error.
    /// The processor time that its main thread took, in seconds; see `CpuClock` for why a test would rather bound
    /// that than the time on the clock. The work of other threads, such as a driver's, is left out.
    double cpuSeconds = 0;
};

/// A child process. One that still runs when this object goes is killed.
class Process {
public:
    struct Setup {
        std::vector<std::string> environment;  ///< "NAME=value" sets a variable, "NAME" alone removes it.
        std::filesystem::path workingFolder;
    };

    explicit Process(const std::vector<std::string>& command, const Setup& setup = {});
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    pid_t Id() const { return _pid; }
    /// Writes to its standard input.
    void Send(std::string_view text) const;
    void Signal(int signal) const;
    /// Standard output so far.
    std::string Output() const;
    /// Standard error so far.
    std::string Log() const;
    /// The processor time that its main thread has taken so far, as `ProcessResult::cpuSeconds` counts it; NaN where
    /// that cannot be read.
    double CpuSeconds() const;
    /// The most memory that it has held so far, in megabytes.
    double PeakMemory() const;
    /// Waits until standard output holds the text; false when the process ends or the time runs out first.
    bool AwaitOutput(std::string_view text, double seconds = 120) const;
    /// Closes its standard input and waits for its end. After that much time it is killed.
    ProcessResult Finish(double seconds = 500);

private:
    bool HasEnded() const;

    ScratchFolder _streams;
    pid_t _pid = 0;
    int _input = -1;
};

/// An X server of its own, without a screen or a window manager.
class VirtualDisplay {
public:
    VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    /// Such as ":7".
    const std::string& Name() const { return _name; }
    /// Runs a program on this display, to its end: `Run({"xdotool", "mousemove", "10", "20"})`.
    ProcessResult Run(const std::vector<std::string>& command) const;
    /// Asks each window of that title to close, as its close button would; false when there is none.
    bool CloseWindow(std::string_view title) const;
    /// Gives the keyboard's focus to the window of that title, or to none of the programs' windows for an empty
    /// title, as a player who turns to another program takes it; false when there is no such window.
    bool Focus(std::string_view title) const;
    /// Saves what the window of that title shows as a PPM picture, which `IMG_Load` reads; false when there is none.
    bool Shoot(std::string_view title, const std::filesystem::path& file) const;

private:
    Process _server;
    std::string _name;
};

}  // namespace Qwyn
