#include "platform/trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/environment.h"

namespace ks::platform {

bool TraceRequested() {
    const char* value = EnvironmentValue("KS_FONTMGR_TRACE");
    return value && std::strcmp(value, "1") == 0;
}

void WriteTrace(const char* format, ...) {
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    // One write per line keeps lines whole when the host writes too.
    std::fprintf(stderr, "ksfontmgr: %s\n", line);
}

}  // namespace ks::platform
