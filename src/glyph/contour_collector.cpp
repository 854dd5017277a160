// SPDX-License-Identifier: MIT
#include "glyph/contour_collector.h"

#include "glyph/callback_tables.h"
#include "ksfontmgr/fontlib.h"

namespace ks::glyph {

namespace {

// The array being filled; set only during one CollectContours call.
KsSArray<KsContour>* g_target = nullptr;

void BeginCollectedContour() { g_target->Add(KsContour()); }
void IgnoreEvent() {}
void CollectVertex(double x, double y) {
    KsContour& contour = g_target->Last();
    contour.Add(x);
    contour.Add(y);
}

// Puts the host's table and the target back also when the stream throws
// (a failed allocation), so the host never streams into a stale array.
class CollectionScope {
public:
    explicit CollectionScope(KsSArray<KsContour>& out) : saved_(g_contour) {
        InstallContourTable({BeginCollectedContour, IgnoreEvent, IgnoreEvent, IgnoreEvent, CollectVertex});
        g_target = &out;
    }
    ~CollectionScope() {
        g_target = nullptr;
        g_contour = saved_;
    }
    CollectionScope(const CollectionScope&) = delete;
    CollectionScope& operator=(const CollectionScope&) = delete;

private:
    ContourCallbacks saved_;
};

}  // namespace

bool CollectContours(KsFont* handle, const KsFontKey& key, char16_t ch, KsSArray<KsContour>& out) {
    if (!handle || !handle->Font()) return false;
    const char16_t text[] = {ch, 0};
    CollectionScope scope(out);
    return FontLibDrawTextByVectorContour(key, KsString(text)) != 0.0f;
}

}  // namespace ks::glyph
