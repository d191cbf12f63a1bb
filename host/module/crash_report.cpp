/*
 * Turns an exception that nothing handled into one line on stderr and ends the process.
 * InstallCrashReport registers the filter once; from then on CallModule brackets each call into
 * the module with SetCrashEntry, and the filter reads that name back when it runs. The name is one
 * value for the whole process, so a crash on another thread during a module call is reported under
 * that call too.
 */
#include "host/module/crash_report.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "host/logic/host_messages.h"

namespace {

// The pointer itself is volatile, so the stores around a module call are really made although
// nothing nearby reads them. Only the pointer is kept: the text must outlive the call, as a string
// literal does.
const char* volatile gEntry = nullptr;

std::string ExceptionText(const EXCEPTION_RECORD& record)
{
    char text[160];
    switch (record.ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
        // Windows passes the kind of access first (0 read, 1 write, 8 execute) and the address
        // second. A write through a null pointer gives "access violation writing 0x00000000".
        if (record.NumberParameters >= 2) {
            const ULONG_PTR kind = record.ExceptionInformation[0];
            std::snprintf(text, sizeof text, "access violation %s 0x%08lx",
                          kind == 0   ? "reading"
                          : kind == 8 ? "executing"
                                      : "writing",
                          static_cast<unsigned long>(record.ExceptionInformation[1]));
            return text;
        }
        return "access violation";
    case EXCEPTION_STACK_OVERFLOW: return "stack overflow";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "integer division by zero";
    case EXCEPTION_INT_OVERFLOW: return "integer overflow";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "illegal instruction";
    case EXCEPTION_PRIV_INSTRUCTION: return "privileged instruction";
    case EXCEPTION_FLT_DIVIDE_BY_ZERO: return "floating-point division by zero";
    case EXCEPTION_FLT_INVALID_OPERATION: return "floating-point invalid operation";
    case EXCEPTION_FLT_OVERFLOW: return "floating-point overflow";
    case EXCEPTION_FLT_UNDERFLOW: return "floating-point underflow";
    case EXCEPTION_FLT_INEXACT_RESULT: return "floating-point inexact result";
    case EXCEPTION_FLT_DENORMAL_OPERAND: return "floating-point denormal operand";
    case EXCEPTION_FLT_STACK_CHECK: return "floating-point stack check";
    // 32-bit Windows reports unmasked SSE exceptions under these two codes instead of the specific
    // ones above.
    case STATUS_FLOAT_MULTIPLE_TRAPS: return "floating-point traps (SSE)";
    case STATUS_FLOAT_MULTIPLE_FAULTS: return "floating-point faults (SSE)";
    case EXCEPTION_IN_PAGE_ERROR: return "page error";
    case EXCEPTION_DATATYPE_MISALIGNMENT: return "misaligned data";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return "array bounds exceeded";
    case EXCEPTION_BREAKPOINT: return "breakpoint";
    default: break;
    }
    // Other codes appear as their number: an uncaught Visual C++ exception reads "exception
    // 0xe06d7363".
    std::snprintf(text, sizeof text, "exception 0x%08lx", static_cast<unsigned long>(record.ExceptionCode));
    return text;
}

// "glomera.dll+0x1a2b", or the bare address outside every module.
std::string PlaceText(void* address)
{
    char text[MAX_PATH + 32];
    HMODULE module = nullptr;
    // The flags look the module up by an address inside it and take no reference, so there is
    // nothing to free.
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<const char*>(address), &module) &&
        module) {
        char path[MAX_PATH];
        const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
        // A failed call returns 0 and a path cut short returns MAX_PATH; both leave the name empty
        // and only the offset is printed.
        const std::string file(path, length < MAX_PATH ? length : 0);
        const size_t cut = file.find_last_of("/\\");
        // A module's handle is its load address, so the offset stays the same wherever the DLL
        // lands: 0x10001a2b in a DLL loaded at 0x10000000 gives +0x1a2b.
        std::snprintf(
            text, sizeof text, "%s+0x%lx", file.substr(cut == std::string::npos ? 0 : cut + 1).c_str(),
            static_cast<unsigned long>(static_cast<const char*>(address) - reinterpret_cast<const char*>(module)));
        return text;
    }
    std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(address)));
    return text;
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* pointers)
{
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    // Read once, so the pointer tested is the one printed.
    const char* entry = gEntry;
    std::string line = ExceptionText(record) + " in " + PlaceText(record.ExceptionAddress);
    line += entry ? std::string(" during the module's ") + entry : std::string(" outside the module's entry points");
    Fail(kExitRuntimeError, line);
    // No clean-up: the module's state is broken, and its DLL detach or
    // the device's release could crash again.
    TerminateProcess(GetCurrentProcess(), kExitRuntimeError);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void InstallCrashReport()
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(ReportCrash);
}

void SetCrashEntry(const char* entry)
{
    gEntry = entry;
}
