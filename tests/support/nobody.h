#pragma once

namespace kazeruno {

// The rights of an ordinary user for tests that run as root (as CI does):
// permission bits hold for the user and group nobody (65534) as for anyone.

// In a forked child: gives up root for good; false when that is not possible
// (not root).
bool BecomeNobody();

// In the test's own process: takes on nobody's effective ids while it lives,
// when run as root; root's rights come back at its end.
class TNobodyScope {
  public:
    TNobodyScope();
    TNobodyScope(const TNobodyScope&) = delete;
    TNobodyScope& operator=(const TNobodyScope&) = delete;
    ~TNobodyScope();

  private:
    bool m_dropped = false;
};

}  // namespace kazeruno
