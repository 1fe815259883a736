#pragma once

#include <QString>
#include <QVariantList>

#include <chrono>
#include <vector>

namespace torvek::fb {
class Transaction;
}

namespace torvek::bench {

// Every row of a select of the benchmark's own set-up, its values bound.
std::vector<QVariantList> selectRows(fb::Transaction& transaction, const QString& sql,
                                     const QVariantList& params = {});
// A statement of the set-up or clean-up, committed (retaining).
void executeAndCommit(fb::Transaction& transaction, const QString& sql,
                      const QVariantList& params = {});

template <typename Work> double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace torvek::bench
