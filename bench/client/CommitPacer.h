#pragma once

namespace torvek::fb {
class Transaction;
}

namespace torvek::bench {

// Commits every `every` rows and once more for the rest, the same way for
// every insert variant.
class CommitPacer {
public:
    CommitPacer(fb::Transaction& transaction, int every);
    void rowDone();
    void finish();

private:
    fb::Transaction& transaction_;
    int every_;
    int pending_ = 0;
};

} // namespace torvek::bench
