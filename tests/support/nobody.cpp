/*
 * Drops root to the nobody ids, for good in BecomeNobody and for a scope in TNobodyScope.
 */
#include "tests/support/nobody.h"

#include <grp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace kazeruno {

namespace {
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
}  // namespace

bool BecomeNobody() {
    // Groups and gid change before the uid, since a process that is no longer root may not change
    // them.
    return ::geteuid() == 0 && ::setgroups(0, nullptr) == 0 && ::setgid(kNoGroup) == 0 &&
           ::setuid(kNobody) == 0;
}

TNobodyScope::TNobodyScope() {
    if (::geteuid() == 0)
        m_dropped = ::setegid(kNoGroup) == 0 && ::seteuid(kNobody) == 0;
}

TNobodyScope::~TNobodyScope() {
    // Going on as nobody would make every later test wrong.
    if (m_dropped && (::seteuid(0) != 0 || ::setegid(0) != 0)) {
        std::fputs("could not take back root's rights\n", stderr);
        std::abort();
    }
}

}  // namespace kazeruno
