// Starting a program for the tests on Windows.
#include "runprogram.h"

#include <windows.h>

namespace {

std::wstring towide(const std::string& utf8)
{
    int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(std::size_t(n > 0 ? n : 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

// One argument quoted so that the program's start-up code reads it back
// as it was.
std::wstring quoted(const std::wstring& arg)
{
    // An empty argument needs its quotes, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos)
        return arg;
    std::wstring out = L"\"";
    std::size_t slashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        // Backslashes are special only before a quote: there they are doubled and one more escapes
        // the quote, so one backslash and a quote become three and a quote. Before other
        // characters the count stays as it was.
        out.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
        slashes = 0;
        out += c;
    }
    // The closing quote follows, so trailing backslashes are doubled to keep them from escaping
    // it.
    out.append(2 * slashes, L'\\');
    return out + L"\"";
}

HANDLE inheritable(const std::string& name, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(towide(name).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// Waits without a time limit and returns the program's exit code, or -1 when it could not be
// started.
int runprogram(const std::vector<std::string>& args, const std::string& out, const std::string& err,
               const std::string& in)
{
    std::wstring line;
    for (const std::string& a : args)
        line += (line.empty() ? L"" : L" ") + quoted(towide(a));
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    // Without an input file the program reads from NUL and meets the end of input at once.
    start.hStdInput = inheritable(in.empty() ? "NUL" : in, GENERIC_READ, OPEN_EXISTING);
    start.hStdOutput = inheritable(out, GENERIC_WRITE, CREATE_ALWAYS);
    start.hStdError = inheritable(err, GENERIC_WRITE, CREATE_ALWAYS);
    PROCESS_INFORMATION process{};
    // With no application name given, the program is found from the first argument in line. The
    // buffer must be writable, as CreateProcessW may change it, and the TRUE lets the program
    // inherit the three handles.
    BOOL started =
        ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process);
    // The program has its own copies by now; these are closed whether or not it started.
    for (HANDLE h : {start.hStdInput, start.hStdOutput, start.hStdError})
        if (h != INVALID_HANDLE_VALUE)
            ::CloseHandle(h);
    if (!started)
        return -1;
    DWORD code = DWORD(-1);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    return int(code);
}
