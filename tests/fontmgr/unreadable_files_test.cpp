// SPDX-License-Identifier: MIT
// Files and folders the user may not read, met by a host that runs as that
// user: they are passed over, everything else registers, the estimate falls
// back to the built-in tables. Run as root (as CI does, where permissions
// hide nothing), the host drops to "nobody" with setpriv; what it needs is
// copied into a folder that user may read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "support/fixtures.h"
#include "support/scratch_dir.h"

namespace {

constexpr const char* kSetpriv = "/usr/bin/setpriv";

std::string Output(const std::string& command) {
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
    return output;
}

// Lets the scratch folder's removal list a folder the test locked.
struct Unlock {
    std::string path;
    ~Unlock() { chmod(path.c_str(), 0755); }
};

bool Has(const std::string& output, const std::string& line) {
    return output.find(line + "\n") != std::string::npos;
}

TEST(UnreadableFiles, AreSkippedAndTheRestLoads) {
    const bool root = geteuid() == 0;
    if (root && access(kSetpriv, X_OK) != 0) GTEST_SKIP() << "setpriv is missing";
    ScratchDir dir;
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    const std::string bin = dir.MakeFolder("bin");
    const std::string probe = dir.Copy(KS_UNREADABLE_PROBE, "bin/probe");
    dir.Copy(KS_LIBRARY_FILE, std::string("bin/") + KS_LIBRARY_SONAME);
    chmod(probe.c_str(), 0755);
    dir.MakeFolder("user");
    const std::string fonts = dir.MakeFolder("fonts");
    dir.Copy(FixturePath("ks_sans.ttf"), "fonts/ks_sans.ttf");
    const std::string hidden = dir.Copy(FixturePath("ks_cubic.otf"), "fonts/ks_cubic.otf");
    // The Type 1 font's metrics file names it "Foo Bar"; unread, FreeType's name stands.
    dir.Copy(FixturePath("ks_type1.pfb"), "fonts/ks_type1.pfb");
    const std::string pfm = dir.Copy(FixturePath("ks_type1.pfm"), "fonts/ks_type1.pfm");
    // A folder this user may not list.
    const std::string locked = dir.MakeFolder("locked");
    dir.Copy(FixturePath("ks_pair.ttc"), "locked/ks_pair.ttc");
    const Unlock unlock{locked};
    const std::string data = dir.Write("cad.dat", "FontName=KANJ\nType=2\nAscent=60\nChar=65-66:30;\n");
    for (const std::string& path : {fonts, dir.Path(), dir / "user"}) chmod(path.c_str(), 0755);
    for (const std::string& path : {dir / "fonts/ks_sans.ttf", dir / "fonts/ks_type1.pfb"})
        chmod(path.c_str(), 0644);
    for (const std::string& path : {hidden, pfm, data, locked}) ASSERT_EQ(chmod(path.c_str(), 0), 0);

    std::string command = "env -i LD_LIBRARY_PATH=" + bin + " XDG_DATA_HOME=" + (dir / "user");
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) command += std::string(" ") + name + "=" + value;
    command += " " + probe + " " + fonts + ":" + locked + " " + data + " " + hidden + " " + pfm + " " + data +
               " 2>&1";
    if (root) command = std::string(kSetpriv) + " --reuid=65534 --regid=65534 --clear-groups " + command;
    const std::string output = Output(command);

    // The run proves something only if this user really may not read them.
    ASSERT_TRUE(Has(output, "readable " + hidden + " no")) << output;
    ASSERT_TRUE(Has(output, "readable " + data + " no")) << output;
    EXPECT_TRUE(Has(output, "family KsTest Sans")) << output;
    EXPECT_FALSE(Has(output, "family KsTest Cubic")) << output;
    EXPECT_FALSE(Has(output, "family KsTest Alpha")) << output;
    EXPECT_TRUE(Has(output, "family Nimbus Sans (ps)")) << output;
    EXPECT_FALSE(Has(output, "family Foo Bar (ps)")) << output;
    // The built-in KANJ row: 2 x fixed width 44 over the ascent 60; the
    // file would have given 2 x 30 / 60.
    EXPECT_TRUE(Has(output, "estimate 1.4667")) << output;
}

}  // namespace
