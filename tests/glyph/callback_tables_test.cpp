// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "glyph/callback_tables.h"
#include "ksfontmgr/ksfontmgr.h"

using namespace ks::glyph;

namespace {

using AnyProc = void (*)();

// Distinct addresses per table and slot; never called.
template <int Table, int Slot>
void Stub() {}

template <size_t N, int Table>
std::array<AnyProc, N> MakeTable() {
    return []<size_t... I>(std::index_sequence<I...>) {
        return std::array<AnyProc, N>{&Stub<Table, int(I)>...};
    }
    (std::make_index_sequence<N>{});
}

// Calls an installer with every slot cast to its parameter's type.
template <class... Params, size_t N>
void CallWith(void (*install)(Params...), const std::array<AnyProc, N>& slots) {
    // The installer's parameter list and the array give their lengths separately. Checking them
    // here ties the 42 or 5 written in a test to the real signature, and stops with a plain
    // message before the pack expansion below.
    static_assert(sizeof...(Params) == N);
    [&]<size_t... I>(std::index_sequence<I...>) { install(reinterpret_cast<Params>(slots[I])...); }
    (std::index_sequence_for<Params...>{});
}

// Slots (counted from 1) that the system uses, in the order of GLCallbacks.
constexpr int kUsedSlots[] = {1,  2,  7,  8,  9,  11, 16, 18, 19, 20, 21, 22, 23, 26,
                              27, 29, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};

// Reads the installed table back as plain pointers. The order here must stay that of kUsedSlots,
// entry for entry: the sixth entry, GenLists, pairs with slot 11, and the sixteenth, LineWidth,
// with slot 29. A new member needs an entry in both lists.
std::vector<AnyProc> StoredGL() {
    const GLCallbacks& t = g_gl;
    return {AnyProc(t.Begin),
            AnyProc(t.Bitmap),
            AnyProc(t.Disable),
            AnyProc(t.Enable),
            AnyProc(t.End),
            AnyProc(t.GenLists),
            AnyProc(t.PixelStorei),
            AnyProc(t.PopAttrib),
            AnyProc(t.PopClientAttrib),
            AnyProc(t.PopMatrix),
            AnyProc(t.PushAttrib),
            AnyProc(t.PushClientAttrib),
            AnyProc(t.PushMatrix),
            AnyProc(t.Translatef),
            AnyProc(t.Vertex2f),
            AnyProc(t.LineWidth),
            AnyProc(t.DeleteTess),
            AnyProc(t.NewTess),
            AnyProc(t.TessBeginContour),
            AnyProc(t.TessBeginPolygon),
            AnyProc(t.TessCallback),
            AnyProc(t.TessEndContour),
            AnyProc(t.TessEndPolygon),
            AnyProc(t.TessNormal),
            AnyProc(t.TessProperty),
            AnyProc(t.TessVertex),
            AnyProc(t.IsEnabled)};
}

std::vector<AnyProc> ExpectedGL(const std::array<AnyProc, 42>& slots) {
    std::vector<AnyProc> expected;
    // Slots count from 1 and the array from 0, so slot 42 (IsEnabled) is read from index 41.
    for (int slot : kUsedSlots) expected.push_back(slots[slot - 1]);
    return expected;
}

std::vector<AnyProc> StoredContour() {
    const ContourCallbacks& t = g_contour;
    return {AnyProc(t.ContourBegin), AnyProc(t.ContourEnd), AnyProc(t.PolygonBegin), AnyProc(t.PolygonEnd),
            AnyProc(t.ContourVertex)};
}

class CallbackTablesTest : public ::testing::Test {
protected:
    // The tables are globals that outlast a test. Clearing them first gives each test an empty
    // start, and clearing them again in TearDown keeps stub pointers from reaching other tests in
    // the same process.
    void SetUp() override {
        g_gl = {};
        g_contour = {};
    }
    void TearDown() override { SetUp(); }
};

TEST_F(CallbackTablesTest, GraphicsTableNeedsSlotsOneToFortyOne) {
    const auto first = MakeTable<42, 1>();
    CallWith(&FontLibInitializeGL, first);
    ASSERT_TRUE(GLTableInstalled());
    ASSERT_EQ(ExpectedGL(first), StoredGL());

    // The loop ends at index 40, which is slot 41, because slot 42 may be null. It also covers
    // slots that are not stored, such as slot 3: a null there still refuses the whole table.
    for (size_t missing = 0; missing < 41; ++missing) {
        // The broken table carries stubs of another table number, so even one member copied before
        // the refusal would differ from the first table.
        auto broken = MakeTable<42, 2>();
        broken[missing] = nullptr;
        CallWith(&FontLibInitializeGL, broken);
        EXPECT_EQ(ExpectedGL(first), StoredGL()) << "slot " << missing + 1 << " null";
    }
}

TEST_F(CallbackTablesTest, EmptyGraphicsTableStaysEmpty) {
    auto broken = MakeTable<42, 1>();
    // Index 10 is slot 11, GenLists. With nothing installed before, the refusal must leave all 27
    // stored members null, the ones ahead of the gap included.
    broken[10] = nullptr;
    CallWith(&FontLibInitializeGL, broken);
    EXPECT_FALSE(GLTableInstalled());
    EXPECT_EQ(std::vector<AnyProc>(27, nullptr), StoredGL());
}

TEST_F(CallbackTablesTest, IsEnabledIsOptionalAndLaterCallsReplace) {
    auto withoutIsEnabled = MakeTable<42, 1>();
    withoutIsEnabled[41] = nullptr;
    CallWith(&FontLibInitializeGL, withoutIsEnabled);
    EXPECT_TRUE(GLTableInstalled());
    EXPECT_EQ(nullptr, g_gl.IsEnabled);

    const auto second = MakeTable<42, 2>();
    CallWith(&FontLibInitializeGL, second);
    EXPECT_EQ(ExpectedGL(second), StoredGL());
}

TEST_F(CallbackTablesTest, ContourTableNeedsAllFive) {
    const auto first = MakeTable<5, 1>();
    CallWith(&FontLibInitializeContour, first);
    ASSERT_TRUE(ContourTableInstalled());
    const std::vector<AnyProc> installed(first.begin(), first.end());
    ASSERT_EQ(installed, StoredContour());

    for (size_t missing = 0; missing < 5; ++missing) {
        auto broken = MakeTable<5, 2>();
        broken[missing] = nullptr;
        CallWith(&FontLibInitializeContour, broken);
        EXPECT_EQ(installed, StoredContour()) << "pointer " << missing + 1 << " null";
    }

    // A refused table does not lock the one in place: a complete table given later still replaces
    // all five pointers.
    const auto second = MakeTable<5, 2>();
    CallWith(&FontLibInitializeContour, second);
    EXPECT_EQ(std::vector<AnyProc>(second.begin(), second.end()), StoredContour());
}

TEST_F(CallbackTablesTest, TablesOutliveTheManager) {
    // Both tables are installed while a manager exists, so this would fail if deleting the manager
    // cleared them.
    FontLibCreateFontMgr(KsFontMgrInitializationData());
    CallWith(&FontLibInitializeGL, MakeTable<42, 1>());
    CallWith(&FontLibInitializeContour, MakeTable<5, 1>());
    FontLibDeleteFontMgr();
    EXPECT_TRUE(GLTableInstalled());
    EXPECT_TRUE(ContourTableInstalled());
}

}  // namespace
