// The counter behind a test hook that refuses the n-th allocation of one kind: each module that
// offers such a hook keeps one. It counts every allocation, hook set or not, so it stops at the
// largest int instead of wrapping in a long session, where nothing refuses anyway.
#pragma once

#include <climits>

class RefusedAllocation {
 public:
  // From now on the n-th allocation (counted from 1) is refused, and only that one; 0: none.
  void RefuseAt(int n) {
    refuseAt_ = n;
    made_ = 0;
  }
  // Counts one allocation; true when it is the one to refuse.
  bool Refused() {
    if (made_ == INT_MAX)
      return false;
    return ++made_ == refuseAt_;
  }
  // The allocations since RefuseAt, the refused one included.
  int Made() const { return made_; }

 private:
  int refuseAt_ = 0;
  int made_ = 0;
};
