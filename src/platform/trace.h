// The debug trace: one line on stderr for each place where the library
// gives up on something without telling the host (a face it refuses, a
// font it cannot size, a face whose registration threw). Compiled into
// builds without NDEBUG only, and there written only while the environment
// variable KS_FONTMGR_TRACE is "1".
#ifndef KSFONTMGR_PLATFORM_TRACE_H
#define KSFONTMGR_PLATFORM_TRACE_H

namespace ks::platform {

#ifdef NDEBUG
inline constexpr bool kTraceCompiled = false;
#else
inline constexpr bool kTraceCompiled = true;
#endif

// Whether KS_FONTMGR_TRACE is "1" now.
bool TraceRequested();

// Writes "ksfontmgr: " and the formatted message as one line to stderr.
[[gnu::format(printf, 1, 2)]] void WriteTrace(const char* format, ...);

}  // namespace ks::platform

// The arguments are still compiled in release builds, so that a trace line
// cannot rot; the call itself is not.
#define KS_TRACE(...)                                                                      \
    do {                                                                                   \
        if constexpr (::ks::platform::kTraceCompiled) {                                    \
            if (::ks::platform::TraceRequested()) ::ks::platform::WriteTrace(__VA_ARGS__); \
        }                                                                                  \
    } while (0)

#endif
