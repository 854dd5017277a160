// A font manager for the length of one test with single font files
// registered through the public interface, and key lookup by family name.
#ifndef KS_TEST_SUPPORT_FONT_MANAGER_SCOPE_H
#define KS_TEST_SUPPORT_FONT_MANAGER_SCOPE_H

#include <initializer_list>
#include <string>

#include "ksfontmgr/ksfontmgr.h"
#include "support/manager_scope.h"

class FontManagerScope {
public:
    explicit FontManagerScope(std::initializer_list<std::string> fontPaths = {});

    void Register(const std::string& fontPath);
    // The key of `family` at `points`; the test fails when the lookup falls
    // back to another family.
    KsFontKey Key(const char* family, unsigned short points, bool bold = false, bool italic = false) const;

private:
    ManagerScope manager_;
};

#endif
