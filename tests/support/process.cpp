/*
 * Starts child programs with their input on a pipe and their output and log in files, and controls
 * a virtual X display for those that need windows. The constructor forks, the child turns into the
 * command, and the parent polls the files and the child's state until Finish collects the result.
 * The process id is the shared state: it is 0 once Finish has run. VirtualDisplay holds its server
 * as such a Process and opens a new connection for each request to a window.
 */
#include "support/process.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace Qwyn {
namespace {

// The status a shell also gives for a command it cannot find.
constexpr int kCannotStart = 127;

// The condition is tested before the deadline, so even 0 seconds gives true when it already holds.
// The steady clock keeps changes of the system time out of the wait.
bool Await(const std::function<bool()>& condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void Redirect(int stream, const std::filesystem::path& file) {
    // The opened descriptor closes on exec, but the copy that dup2 makes does not, so the new
    // program keeps its stream.
    dup2(open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600), stream);
}

[[noreturn]] void Become(std::vector<std::string> command, Process::Setup setup) {
    // Has the kernel end the child when the thread that started it dies, so that a crashed test
    // leaves no game behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // An ignored signal stays ignored across exec, so this undoes what the constructor set in the
    // parent.
    std::signal(SIGPIPE, SIG_DFL);
    for (std::string& variable : setup.environment) {
        // "LANG=C" sets a variable, a bare "DISPLAY" removes it. putenv keeps the pointer itself,
        // so the strings must live until exec; the setup is this function's own copy.
        variable.find('=') == std::string::npos ? unsetenv(variable.c_str()) : putenv(variable.data());
    }
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    // An empty folder means staying in the current one. execvp returns only when it fails, and
    // then the reason goes to the log.
    if (setup.workingFolder.empty() || chdir(setup.workingFolder.c_str()) == 0) execvp(arguments[0], arguments.data());
    perror(arguments[0]);
    // Unlike exit, this runs none of the exit handlers and flushes none of the buffers inherited
    // from the test.
    _exit(kCannotStart);
}

std::unique_ptr<Display, int (*)(Display*)> Open(const std::string& name) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(name.c_str()), XCloseDisplay);
    if (!display) throw std::runtime_error("cannot reach the display " + name);
    return display;
}

std::vector<Window> WindowsNamed(Display& display, std::string_view title) {
    // Without a window manager the program's windows are the root's own children.
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree(&display, DefaultRootWindow(&display), &root, &parent, &children, &count);
    std::vector<Window> named;
    for (unsigned int i = 0; i < count; ++i) {
        char* name = nullptr;
        // A window without a name is skipped; there is no string to free for it.
        if (XFetchName(&display, children[i], &name) == 0) continue;
        if (title == name) named.push_back(children[i]);
        XFree(name);
    }
    if (children) XFree(children);
    return named;
}

}  // namespace

Process::Process(const std::vector<std::string>& command, const Setup& setup) {
    // Writing to a child that has ended then fails with an error, which Send handles, instead of
    // killing the test. The setting holds for the whole test process.
    std::signal(SIGPIPE, SIG_IGN);
    int input[2];
    // Both ends close on exec, so no child keeps a copy of the writing end, which would stop the
    // input from ever reaching its end.
    if (pipe2(input, O_CLOEXEC) != 0 || (_pid = fork()) < 0) throw std::runtime_error("Cannot start " + command.at(0));
    if (_pid == 0) {
        dup2(input[0], STDIN_FILENO);
        Redirect(STDOUT_FILENO, _streams.Path() / "output");
        Redirect(STDERR_FILENO, _streams.Path() / "log");
        Become(command, setup);
    }
    // With the reading end held by the child alone, a write fails once the child is gone.
    close(input[0]);
    _input = input[1];
}

Process::~Process() {
    // With no time allowed, a child that is still running is killed at once.
    if (_pid != 0) Finish(0);
}

void Process::Send(std::string_view text) const {
    while (!text.empty()) {
        const ssize_t written = write(_input, text.data(), text.size());
        if (written < 0) return;  // It has ended; its result tells why.
        // A pipe may take only part of the text, so the rest goes round again.
        text.remove_prefix(written);
    }
}

void Process::Signal(int signal) const {
    // After Finish the id is 0, and kill would send the signal to the test's own process group.
    if (_pid != 0) kill(_pid, signal);
}

std::string Process::Output() const { return ReadFile(_streams.Path() / "output"); }

std::string Process::Log() const { return ReadFile(_streams.Path() / "log"); }

double Process::PeakMemory() const {
    const std::string status = ReadFile("/proc/" + std::to_string(_pid) + "/status");
    // Skips the six characters of "VmHWM:" and turns kB into MB: 51200 gives 50. The process must
    // still be running, as an ended one has no such line.
    return std::stod(status.substr(status.find("VmHWM:") + 6)) / 1024;
}

double Process::CpuSeconds() const {
    const std::string id = std::to_string(_pid);
    // This entry covers the main thread alone, not the whole process.
    const std::string stat = ReadFile("/proc/" + id + "/task/" + id + "/stat");
    const std::size_t name = stat.rfind(')');
    // Not a number rather than 0, so that a comparison with a time limit fails when nothing could
    // be read.
    if (name == std::string::npos) return std::numeric_limits<double>::quiet_NaN();
    // After the name in parentheses, which may hold spaces itself, the user and system times are the 12th and 13th
    // fields.
    std::istringstream fields(stat.substr(name + 1));
    std::string field;
    // Eleven fields are dropped so that the next two are the times. At 100 ticks a second, 150 and
    // 50 make 2 s.
    for (int i = 0; i < 11; ++i) fields >> field;
    double user = 0;
    double system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool Process::AwaitOutput(std::string_view text, double seconds) const {
    const auto isThere = [&] { return Output().find(text) != std::string::npos; };
    Await([&] { return isThere() || HasEnded(); }, seconds);
    // Looked up once more, because the program may print the text and end between the two checks
    // above.
    return isThere();
}

ProcessResult Process::Finish(double seconds) {
    if (_pid == 0) throw std::logic_error("The process has already been finished");
    // A program that reads commands from its input now meets the end of it and can quit by itself.
    close(_input);
    if (!Await([this] { return HasEnded(); }, seconds)) Signal(SIGKILL);

    // Until it is waited for, what is left of it still tells its times.
    const double cpuSeconds = CpuSeconds();
    int status = 0;
    // Clearing the id as the child is collected keeps the destructor and Signal from using a
    // number that the system may give away again.
    waitpid(std::exchange(_pid, 0), &status, 0);
    // A signal's number is added to 128, as shells do: SIGKILL, 9, gives 137.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), Output(), Log(), cpuSeconds};
}

bool Process::HasEnded() const {
    siginfo_t info{};
    // WNOWAIT leaves the ended child uncollected, so its id stays taken and Finish can still read
    // its times. While it runs, the call succeeds and si_pid stays 0. A failed call counts as
    // ended, so that no wait hangs on it.
    return waitid(P_PID, _pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

// The server picks a free number, and prints it once it takes connections.
VirtualDisplay::VirtualDisplay()
    : _server({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1200x24", "-nolisten", "tcp", "-noreset"}) {
    // The newline shows that the number is complete.
    if (!_server.AwaitOutput("\n")) throw std::runtime_error("Xvfb did not start: " + _server.Log());
    // "99" and its newline become ":99".
    _name = ":" + std::to_string(std::stoi(_server.Output()));
}

VirtualDisplay::~VirtualDisplay() {
    // SIGTERM lets the server remove its lock and socket; the kill in Finish comes only if that
    // takes over ten seconds.
    _server.Signal(SIGTERM);
    _server.Finish(10);
}

ProcessResult VirtualDisplay::Run(const std::vector<std::string>& command) const {
    return Process(command, {.environment = {"DISPLAY=" + _name}}).Finish(60);
}

bool VirtualDisplay::CloseWindow(std::string_view title) const {
    const auto display = Open(_name);
    const Atom protocols = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display.get(), "WM_DELETE_WINDOW", False);
    bool found = false;
    for (const Window window : WindowsNamed(*display, title)) {
        XEvent event{};
        event.xclient = {.type = ClientMessage, .window = window, .message_type = protocols, .format = 32};
        // Asks the program to close, as a window manager would on a click, and leaves the closing
        // to it.
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        // The event is sent before the flag is read, so each window of that title gets one.
        found = XSendEvent(display.get(), window, False, NoEventMask, &event) != 0 || found;
    }
    // Waits until the server has handled the requests, before the connection closes.
    XSync(display.get(), False);
    return found;
}

bool VirtualDisplay::Focus(std::string_view title) const {
    const auto display = Open(_name);
    // An empty title gives the focus to the root window, which takes it from the program.
    const std::vector<Window> windows =
        title.empty() ? std::vector{DefaultRootWindow(display.get())} : WindowsNamed(*display, title);
    if (windows.empty()) return false;
    // The window must be viewable, or the server answers with an error.
    XSetInputFocus(display.get(), windows.front(), RevertToPointerRoot, CurrentTime);
    XSync(display.get(), False);
    return true;
}

bool VirtualDisplay::Shoot(std::string_view title, const std::filesystem::path& file) const {
    const auto display = Open(_name);
    const std::vector<Window> windows = WindowsNamed(*display, title);
    XWindowAttributes size{};
    if (windows.empty() || XGetWindowAttributes(display.get(), windows.front(), &size) == 0) return false;
    const auto destroy = [](XImage* image) { XDestroyImage(image); };
    // The server copies only from a viewable window that lies wholly on the screen.
    const std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(display.get(), windows.front(), 0, 0, size.width, size.height, AllPlanes, ZPixmap), destroy);
    if (!image) return false;

    // The header of a binary PPM picture; three bytes for each pixel follow, row by row from the
    // top.
    std::string picture = "P6\n" + std::to_string(size.width) + " " + std::to_string(size.height) + "\n255\n";
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            for (const unsigned long mask : {image->red_mask, image->green_mask, image->blue_mask}) {
                // Scales a channel to 0 to 255 without knowing its shift: under the mask 0xff0000,
                // the value 0x800000 gives 128.
                picture += static_cast<char>((pixel & mask) * 255 / mask);
            }
        }
    }
    WriteFile(file, picture);
    return true;
}

}  // namespace Qwyn
