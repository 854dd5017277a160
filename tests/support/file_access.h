// SPDX-License-Identifier: MIT
// Who may write a file or folder, in each system's own terms, for the tests
// of what the cache folder trusts: POSIX owners and mode bits, Windows
// owners and ACLs. Each call is false when the system would not give the
// path that form (another owner needs root on POSIX; Wine keeps only the
// ACEs that Unix mode bits can say), and the case that needs it is then
// not made.
#ifndef KS_TEST_SUPPORT_FILE_ACCESS_H
#define KS_TEST_SUPPORT_FILE_ACCESS_H

#include <string>

// Why a case that needs one of these forms (or a link) was not made.
inline constexpr char kCannotMakeAccess[] =
    "the system would not make it here (another owner needs root, a link a privilege on Windows, and Wine "
    "keeps only the access that Unix mode bits can say)";

// Only the user (and the system) may read or write it: mode 0700 or 0600
// and the user as owner; on Windows an ACL of the user and SYSTEM alone.
bool MakePrivate(const std::string& path);
// Anyone may also write it: the other-write bit; an ACE for Everyone.
bool LetOthersWrite(const std::string& path);
// The group of every user may also write it: the group-write bit; an ACE
// for BUILTIN\Users.
bool LetGroupWrite(const std::string& path);
// Another user owns it: "nobody"; on Windows a user SID not this one's.
bool GiveToAnotherUser(const std::string& path);

// Whether only the user may write it, as the user's own new files are:
// mode 0700 for a folder, 0600 for a file; on Windows the user (or the
// administrators or SYSTEM) as owner and no ACE letting Everyone or Users
// write.
bool IsPrivate(const std::string& path);

// For its lifetime, files and folders are made with the modes the code
// asks for, not fewer (umask 0); Windows has no such mask.
class AllModesAllowed {
public:
    AllModesAllowed();
    ~AllModesAllowed();
    AllModesAllowed(const AllModesAllowed&) = delete;
    AllModesAllowed& operator=(const AllModesAllowed&) = delete;

private:
    unsigned old_ = 0;
};

// Whether the process runs as root (never on Windows).
bool RunsAsRoot();
// Makes this process "nobody" (a child's, to read as another user would);
// false where it cannot (Windows).
bool BecomeNobody();

#endif
