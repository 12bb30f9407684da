// Fairness in numbers: with a seeded source, over many loads every candidate is equally
// likely at every position, and over many whole tasks run by the engine every
// participant is equally likely among every round's winners. The shuffle tests also run
// the old swap-with-any-position shuffle through the same statistic to show that a
// bias of that size would fail it.

#include "DrawTestSupport.h"

#include "core/PrizeLines.h"
#include "draw/CandidateSet.h"
#include "draw/CandidateWalk.h"
#include "draw/PreparedOutcomes.h"

#include <cmath>
#include <map>
#include <numeric>

#include <QFileInfo>
#include <QSet>

namespace {

// Upper bound of the chi-square statistic with `df` degrees of freedom that a fair
// source exceeds with probability 0.001 (Wilson-Hilferty approximation).
double chiSquareBound(int df)
{
    const double z = 3.0902;   // the 99.9% point of the normal distribution
    const double a = 2.0 / (9.0 * df);
    return df * std::pow(1.0 - a + z * std::sqrt(a), 3);
}

double chiSquare(const std::vector<double>& observed, double expected)
{
    double sum = 0;
    for (double o : observed)
        sum += (o - expected) * (o - expected) / expected;
    return sum;
}

// The shuffle the draw used to do: each position swapped with any position.
template <typename Container>
void biasedShuffle(Container& items, RandomSource& random)
{
    const auto n = static_cast<std::uint64_t>(items.size());
    for (std::uint64_t i = 0; i < n; ++i)
        std::swap(items[i], items[random.below(n)]);
}

CandidateRows candidates(int count, const QSet<int>& leaveOut = {})
{
    CandidateRows rows;
    for (int i = 0; i < count; ++i)
        if (!leaveOut.contains(i))
            rows.append({i + 1, QString::number(i), QString()});
    return rows;
}

// Chi-square of a candidates × positions table whose cells should all be equal.
double tableStatistic(const std::vector<std::vector<double>>& table, double expected)
{
    double sum = 0;
    for (const auto& row : table)
        sum += chiSquare(row, expected);
    return sum;
}

} // namespace

TEST(Fairness, BoundedDrawsAreUniform)
{
    SeededRandomSource random(1);
    const int k = 7, draws = 70000;
    std::vector<double> counts(k);
    for (int i = 0; i < draws; ++i)
        ++counts[random.below(k)];
    EXPECT_LT(chiSquare(counts, double(draws) / k), chiSquareBound(k - 1));

    std::vector<double> span(5);
    for (int i = 0; i < draws; ++i) {
        const int v = random.between(-2, 2);
        ASSERT_TRUE(v >= -2 && v <= 2);
        ++span[v + 2];
    }
    EXPECT_LT(chiSquare(span, double(draws) / 5), chiSquareBound(4));
}

TEST(Fairness, EveryOrderOfAShuffleIsEquallyLikely)
{
    SeededRandomSource random(7);
    const int trials = 48000;
    const auto statistic = [&](bool biased) {
        std::map<std::vector<int>, double> seen;
        for (int t = 0; t < trials; ++t) {
            std::vector<int> items{0, 1, 2, 3};
            if (biased)
                biasedShuffle(items, random);
            else
                random.shuffle(items);
            ++seen[items];
        }
        std::vector<double> counts;
        for (const auto& [order, count] : seen)
            counts.push_back(count);
        counts.resize(24);   // orders never seen count as 0
        return chiSquare(counts, trials / 24.0);
    };
    EXPECT_LT(statistic(false), chiSquareBound(23));
    EXPECT_GT(statistic(true), chiSquareBound(23)) << "the statistic catches the old shuffle";
}

TEST(Fairness, EveryCandidateIsEquallyLikelyAtEveryPositionOfALoad)
{
    SeededRandomSource random(2024);
    const int n = 10, loads = 20000;
    const auto table = [&](bool biased) {
        std::vector<std::vector<double>> counts(n, std::vector<double>(n));
        CandidateSet set;
        for (int load = 0; load < loads; ++load) {
            if (biased) {
                std::vector<int> ids(n);
                std::iota(ids.begin(), ids.end(), 0);
                biasedShuffle(ids, random);
                for (int pos = 0; pos < n; ++pos)
                    ++counts[ids[pos]][pos];
            } else {
                set.open(candidates(n), 0, random);
                for (int pos = 0; pos < n; ++pos)
                    ++counts[set.at(pos).id - 1][pos];
            }
        }
        return counts;
    };
    const double expected = double(loads) / n;
    const auto fair = table(false);
    for (int pos = 0; pos < n; ++pos) {
        std::vector<double> column(n);
        for (int c = 0; c < n; ++c)
            column[c] = fair[c][pos];
        EXPECT_LT(chiSquare(column, expected), chiSquareBound(n - 1)) << "position " << pos;
    }
    EXPECT_LT(tableStatistic(fair, expected), chiSquareBound((n - 1) * (n - 1)));
    EXPECT_GT(tableStatistic(table(true), expected), chiSquareBound((n - 1) * (n - 1)));
}

// Each statistic as a fraction of the bound a fair draw exceeds with probability 0.001.
struct EngineStatistics {
    double roundOne = 0, roundTwo = 0, firstPlace = 0, roundOneSets = 0;

    bool anyOverBound() const { return roundOne > 1 || roundTwo > 1 || firstPlace > 1 || roundOneSets > 1; }
};

// One time in four this source gives a value that every bound up to ten divides, so
// the lowest result of a bounded draw comes out too often: a bias an engine's use of
// its randomness could have.
class SkewedSource final : public RandomSource {
public:
    void reseed() override {}
    std::uint64_t next() override { return (m_inner.next() & 3) == 0 ? 2520ull * 1000000 : m_inner.next(); }

private:
    SeededRandomSource m_inner{31};
};

// Whole tasks through the engine itself (its load of the candidate set from the
// database, its walk, its shuffle of the shown entries, its recording): a prize of two
// rounds of three over ten participants, stopped after one to four refreshes. Worked
// out from the draw alone: each participant wins round 1 with probability 3/10; round
// 2 draws three of the seven left, so each wins it with (7/10)(3/7) = 3/10 as well;
// each stands first in round 1 with 1/10; and each of the C(10,3) = 120 sets of
// round-1 winners comes with 1/120.
class EngineFairness : public DrawFixture {
protected:
    // Thousands of rounds, each saving the log through a synced file: in a memory
    // folder where there is one, since durability is not what is measured here.
    void SetUp() override
    {
        DrawFixture::SetUp();
        if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            return;
        memoryDir.emplace(QStringLiteral("/dev/shm/sortivo-fairness-XXXXXX"));
        ASSERT_TRUE(memoryDir->isValid());
        appFolders() = AppFolders(memoryDir->path());
        ASSERT_TRUE(appFolders().createFolders());
        database.close();
        database.open(appFolders().databaseFile());
        prizeStore = std::make_unique<TIniFileEx>(appFolders().prizesFile());
    }

    void TearDown() override
    {
        form.reset();
        database.close();
    }

    // Runs `tasks` whole tasks and measures them.
    void run(int tasks, EngineStatistics& out);

    std::optional<QTemporaryDir> memoryDir;
};

TEST_F(EngineFairness, EveryParticipantIsEquallyLikelyAmongEachRoundsWinners)
{
    EngineStatistics fair;
    run(2400, fair);
    EXPECT_LT(fair.roundOne, 1.0);
    EXPECT_LT(fair.roundTwo, 1.0);
    EXPECT_LT(fair.firstPlace, 1.0);
    EXPECT_LT(fair.roundOneSets, 1.0);
}

TEST_F(EngineFairness, TheSameStatisticsCatchAnEngineWithSkewedRandomness)
{
    SkewedSource skewed;
    randomInUse = &skewed;
    EngineStatistics biased;
    run(2400, biased);
    EXPECT_TRUE(biased.anyOverBound()) << biased.roundOne << " " << biased.roundTwo << " " << biased.firstPlace
                                       << " " << biased.roundOneSets;
}

void EngineFairness::run(int tasks, EngineStatistics& out)
{
    db().exec(QStringLiteral("PRAGMA synchronous = OFF"));
    settings.StartMusic.clear();
    settings.EndMusic.clear();
    settings.EachWinningOnce = true;
    addPrize(QStringLiteral("奖"), 6, 3);
    const QStringList numbers = addUsers(10);
    const int n = 10;

    std::vector<std::vector<double>> wins(2, std::vector<double>(n));
    std::vector<double> firstPlace(n);
    std::map<QStringList, double> firstRoundSets;
    for (int task = 0; task < tasks; ++task) {
        db().exec(QStringLiteral("DELETE FROM Winners"));
        prizes[0].Accumul = 0;
        shell.historyLines.clear();
        engine().resetToReady();
        engine().selectPrize(0);
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(engine().state(), DrawState::Ready);
            engine().press();
            for (int r = 0; r < 1 + task % 4; ++r)
                engine().tick();
            engine().press();
            const QStringList won = winnerNumbers(round + 1);
            ASSERT_EQ(won.size(), 3);
            ASSERT_EQ(display.texts(), won);
            for (const QString& number : won)
                ++wins[round][numbers.indexOf(number)];
            if (round == 0) {
                ++firstPlace[numbers.indexOf(won[0])];
                QStringList set = won;
                set.sort();
                ++firstRoundSets[set];
                engine().press();   // round done: on to the next round
            }
        }
        ASSERT_EQ(engine().state(), DrawState::AllDone);
        const QStringList all = winnerNumbers();
        ASSERT_EQ(QSet<QString>(all.begin(), all.end()).size(), 6) << "no one wins twice";
    }
    const double expected = tasks * 3.0 / n;
    out.roundOne = chiSquare(wins[0], expected) / chiSquareBound(n - 1);
    out.roundTwo = chiSquare(wins[1], expected) / chiSquareBound(n - 1);
    out.firstPlace = chiSquare(firstPlace, tasks / double(n)) / chiSquareBound(n - 1);
    std::vector<double> sets;
    for (const auto& [set, count] : firstRoundSets)
        sets.push_back(count);
    sets.resize(120);   // sets never drawn count as 0
    out.roundOneSets = chiSquare(sets, tasks / 120.0) / chiSquareBound(119);
}

TEST(Fairness, DistributionPicksTakeEveryRowOfTheZoneEquallyOften)
{
    SeededRandomSource random(5);
    const int rows = 6, count = 2, trials = 30000;
    std::vector<double> picked(rows);
    const auto zoneRows = [&](qint64) { return candidates(rows); };
    for (int t = 0; t < trials; ++t)
        for (const QString& line : PreparedOutcomes::drawDistributionPicks({{1, count, 1}}, 1, zoneRows, {}, random))
            ++picked[line.section(QLatin1Char('='), 0, 0).toInt()];
    EXPECT_EQ(std::accumulate(picked.begin(), picked.end(), 0.0), double(trials * count));
    EXPECT_LT(chiSquare(picked, double(trials) * count / rows), chiSquareBound(rows - 1));
}

TEST(Fairness, TheProgramsSourceIsSeededFromTheSystem)
{
    SystemRandomSource a, b;
    std::vector<std::uint64_t> first, second;
    for (int i = 0; i < 4; ++i) {
        first.push_back(a.next());
        second.push_back(b.next());
    }
    EXPECT_NE(first, second) << "two sources never start alike";
    a.reseed();
    std::vector<std::uint64_t> again;
    for (int i = 0; i < 4; ++i)
        again.push_back(a.next());
    EXPECT_NE(again, first);
}
