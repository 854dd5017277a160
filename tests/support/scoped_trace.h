// SPDX-License-Identifier: MIT
// ScopedTrace: puts the trace levels of a KS_FONTMGR_TRACE value in force
// (the variable itself is read only when the library loads) and the earlier
// levels back when the object goes. StderrOf captures what a call writes.
#ifndef KS_TEST_SUPPORT_SCOPED_TRACE_H
#define KS_TEST_SUPPORT_SCOPED_TRACE_H

#include <gtest/gtest.h>

#include <string>

#include "platform/trace.h"

class ScopedTrace {
public:
    explicit ScopedTrace(const char* setting) : old_(ks::platform::g_traceLevels) {
        ks::platform::ConfigureTrace(setting);
    }
    ~ScopedTrace() { ks::platform::g_traceLevels = old_; }
    ScopedTrace(const ScopedTrace&) = delete;
    ScopedTrace& operator=(const ScopedTrace&) = delete;

private:
    ks::platform::TraceLevels old_;
};

// What a call writes to stderr.
template <class Call>
std::string StderrOf(Call call) {
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

#endif
