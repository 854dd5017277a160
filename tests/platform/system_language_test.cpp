// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/system_language.h"
#include "support/platform_skip.h"
#include "support/scoped_env.h"

using namespace ks::platform;

namespace {

// The id follows language and territory, while a codeset after "." or a modifier after "@" changes
// nothing: "de_DE.UTF-8" and "de_DE@euro" both give 1031. "de_AT" has an id of its own, 3079, but
// "de_BE" falls back to 1031. Unknown names, words without a territory, "C", the empty string and
// null all end at 1033.
TEST(LanguageIdOfLocaleTest, CommonLocales) {
    struct Case {
        const char* locale;
        uint16_t id;
    };
    const Case cases[] = {
        {"en_US", 1033},
        {"en_GB.UTF-8", 2057},
        {"de_DE.UTF-8", 1031},
        {"fr_FR", 1036},
        {"it_IT", 1040},
        {"es_ES", 3082},
        {"ja_JP.eucJP", 1041},
        {"ko_KR", 1042},
        {"zh_CN.GB18030", 2052},
        {"zh_TW", 1028},
        {"ru_RU", 1049},
        {"pt_BR", 1046},
        {"de_AT", 3079},
        {"fr_CA", 3084},
        {"de_DE@euro", 1031},
        {"de_BE", 1031},
        {"C", 1033},
        {"POSIX", 1033},
        {"C.UTF-8", 1033},
        {"", 1033},
        {"xx_YY", 1033},
        {"english", 1033},
        {nullptr, 1033},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.id, ks::platform::LanguageIdOfLocale(c.locale)) << (c.locale ? c.locale : "null");
}

TEST(SystemDefaultLanguageIdTest, LcAllThenLcMessagesThenLang) {
    KS_SKIP_ON_WINDOWS(
        "the language is GetSystemDefaultLangID's, which Wine takes from the Unix locale a process starts "
        "with: no test can set it for itself or a child");
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        uint16_t id;
    };
    // The first variable that holds text decides. An empty LC_ALL counts as unset, so the third
    // row takes 1031 from LC_MESSAGES and not the 1033 that an empty locale gives by itself.
    const Case cases[] = {
        {"ja_JP.UTF-8", "de_DE", "fr_FR", 1041},
        {nullptr, "de_DE", "fr_FR", 1031},
        {"", "de_DE", "fr_FR", 1031},
        {nullptr, nullptr, "fr_FR", 1036},
        {nullptr, nullptr, nullptr, 1033},
    };
    // All three variables are set for each row, nulls included, so a locale in the tester's own
    // environment can't leak into the result.
    for (const Case& c : cases) {
        ScopedEnv all("LC_ALL", c.all);
        ScopedEnv messages("LC_MESSAGES", c.messages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(c.id, ks::platform::SystemDefaultLanguageId()) << int(&c - cases);
    }
}

}  // namespace
