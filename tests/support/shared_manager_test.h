// SPDX-License-Identifier: MIT
// SharedManagerTest: a fixture whose cases share one manager, loaded once
// for the suite from the folders that `Folders::List()` names (loading real
// font packages is the slow part of such suites).
#ifndef KS_TEST_SUPPORT_SHARED_MANAGER_TEST_H
#define KS_TEST_SUPPORT_SHARED_MANAGER_TEST_H

#include <gtest/gtest.h>

#include "support/manager_scope.h"

template <typename Folders>
class SharedManagerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        scope_ = new ManagerScope();
        ASSERT_TRUE(scope_->Load(Folders::List()));
    }
    static void TearDownTestSuite() {
        delete scope_;
        scope_ = nullptr;
    }
    static inline ManagerScope* scope_ = nullptr;
};

#endif
