// SPDX-License-Identifier: MIT
// The trace: one line on stderr for each place where the library gives up
// on something without telling the host (a file or face it refuses, an
// index file it distrusts, a font it cannot size), and, at higher levels,
// for the decisions on the way (index hits and rewrites, the system folders
// found). It is in every build. KS_FONTMGR_TRACE selects it by component
// and level, as FreeType's FT2_DEBUG does:
//
//   KS_FONTMGR_TRACE=registry:2,index:1   two components
//   KS_FONTMGR_TRACE=all:2                every component at level 2
//   KS_FONTMGR_TRACE=1                    every component at level 1
//
// Entries are separated by commas or white space; a later entry overrides
// an earlier one (all:2,glyph:0); an entry that is not understood is
// ignored. The variable is read once, when the library is loaded.
#ifndef KSFONTMGR_PLATFORM_TRACE_H
#define KSFONTMGR_PLATFORM_TRACE_H

#include <string>

namespace ks::platform {

// Level 1: what is refused or given up on. Level 2: what is decided on the
// way. Level 3: what each step looks at.
inline constexpr int kTraceMaxLevel = 3;

enum class TraceComponent : unsigned char {
    kRegistry,  // files and faces refused by registration
    kIndex,     // font index hits, misses, rewrites, index files refused
    kSysfonts,  // the system's font folders found
    kGlyph,     // fonts that cannot be sized, glyphs refused
    kLookup,    // family lookup and name resolution
    kEstimate,  // length estimation and its data font file
    kCount
};

// The component's name as KS_FONTMGR_TRACE spells it.
const char* TraceComponentName(TraceComponent component);

struct TraceLevels {
    // The one flag a disabled trace tests: whether any level is above 0.
    bool Any = false;
    unsigned char Level[static_cast<int>(TraceComponent::kCount)] = {};
};

// The trace in force. Written when the library is loaded and by
// ConfigureTrace only.
extern TraceLevels g_traceLevels;

// The levels a KS_FONTMGR_TRACE value asks for (null: none).
TraceLevels ParseTraceSetting(const char* setting);

// Replaces the levels in force with those of the setting, for a test or a
// tool that cannot set the variable before the library loads.
void ConfigureTrace(const char* setting);

inline bool TraceEnabled(TraceComponent component, int level) {
    return g_traceLevels.Level[static_cast<int>(component)] >= level;
}

// Writes "ksfontmgr[component]: " and the formatted message as one line to
// stderr, in one write: lines of two threads never mix.
// GCC and clang check the format against the arguments. MinGW's "printf" is
// the old C runtime's, without %zu; the Windows build prints with MinGW's own
// (__USE_MINGW_ANSI_STDIO), which has it. Other compilers (MSVC) check nothing.
#if defined(__MINGW32__)
#define KS_TRACE_FORMAT [[gnu::format(gnu_printf, 2, 3)]]
#elif defined(__GNUC__)
#define KS_TRACE_FORMAT [[gnu::format(printf, 2, 3)]]
#else
#define KS_TRACE_FORMAT
#endif
KS_TRACE_FORMAT void WriteTrace(TraceComponent component, const char* format, ...);

// While it lives, the lines this thread traces are appended to `lines`
// instead of written: a thread that works ahead of the loading one hands
// them over, to be written where the loading thread would have written them.
class TraceHold {
public:
    explicit TraceHold(std::string& lines);
    ~TraceHold();
    TraceHold(const TraceHold&) = delete;
    TraceHold& operator=(const TraceHold&) = delete;

private:
    std::string* outer_;
};

// Writes lines a TraceHold kept, as they were, in one write.
void WriteTraceLines(const std::string& lines);

}  // namespace ks::platform

// KS_TRACE_AT(kIndex, 2, "%s: index written", folder): the arguments are
// evaluated only when the component's level is at least the one given.
#define KS_TRACE_AT(component, level, ...)                                                          \
    do {                                                                                            \
        if (::ks::platform::g_traceLevels.Any) [[unlikely]] {                                       \
            if (::ks::platform::TraceEnabled(::ks::platform::TraceComponent::component, level))     \
                ::ks::platform::WriteTrace(::ks::platform::TraceComponent::component, __VA_ARGS__); \
        }                                                                                           \
    } while (0)

// The older form, a registry event at level 1; new code names its component.
#define KS_TRACE(...) KS_TRACE_AT(kRegistry, 1, __VA_ARGS__)

#endif
