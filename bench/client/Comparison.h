#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace torvek::bench {

// Variants of one task measured in turn: each round runs every variant once,
// starting with a different one each round, after untimed warm-up rounds.
// The first variant added is the baseline of the ratios.
class Comparison {
public:
    // One run of a variant; returns the seconds it took.
    using Measure = std::function<double()>;

    Comparison(QString title, int rows);
    void add(const QString& name, Measure measure);
    void run(int warmUps, int rounds);
    void print() const;

private:
    struct Variant {
        QString name;
        Measure measure;
        std::vector<double> seconds;
    };
    static double median(std::vector<double> values);

    QString title_;
    int rows_;
    std::vector<Variant> variants_;
};

} // namespace torvek::bench
