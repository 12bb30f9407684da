/*
 * Helpers for the credits-window tests. MarqueeTask builds a throwaway application folder with its
 * font substitutions, subfolders and open database. Prizes are added to an in-memory table, and
 * users and winners are inserted through prepared statements. The remaining functions write solid
 * test pictures and compare pixel colours within a tolerance.
 */
#include "MarqueeTestSupport.h"

#include "core/FontSubstitution.h"
#include "graphics/GDIEffect.h"
#include "graphics/GDIEffectString.h"

#include <cstdlib>

// The folder path is given with a trailing slash, so the other folders and files can be formed by
// appending names.
MarqueeTask::MarqueeTask() : folders(dir.path() + QLatin1Char('/'))
{
    InstallFontSubstitutions();
    folders.createFolders();
    db.open(folders.databaseFile());
}

TPrize& MarqueeTask::addPrize(const QString& name, const QString& goods, int total, int drawn)
{
    TPrize prize;
    prize.Name = name;
    prize.PrizeName = goods;
    prize.Total = total;
    prize.Accumul = drawn;
    prizes.append(prize);
    return prizes.last();
}

void MarqueeTask::addUser(const QString& number, const QString& imageFile)
{
    Statement insert = db.connection().prepare(
        QStringLiteral("INSERT INTO Users (Number, ImageFile, Group_ID) VALUES (?, ?, 1)"));
    insert.bind(1, number);
    insert.bind(2, imageFile);
    insert.run();
}

// prizeId indexes the prize table, so the prize must be added before its winners. The row copies
// that prize's Name and PrizeName.
void MarqueeTask::addWinner(int prizeId, const QString& number, bool invalid)
{
    Statement insert = db.connection().prepare(QStringLiteral(
        "INSERT INTO Winners (PrizeID, Prize, PrizeName, Number, BatchNo, Invalid, DateTime) "
        "VALUES (?, ?, ?, ?, 1, ?, datetime('now'))"));
    insert.bind(1, prizeId);
    insert.bind(2, prizes[prizeId].Name);
    insert.bind(3, prizes[prizeId].PrizeName);
    insert.bind(4, number);
    insert.bind(5, invalid);
    insert.run();
}

void MarqueeTask::addWinners(int prizeId, int count, int first)
{
    // One transaction covers all the inserts, so the batch is committed at once.
    auto tx = db.connection().transaction();
    for (int i = 0; i < count; ++i)
        addWinner(prizeId, QStringLiteral("A%1").arg(first + i, 3, 10, QLatin1Char('0')));
    tx.commit();
}

MarqueeContext MarqueeTask::context(TBassPlay* player, Prompts* prompts)
{
    return MarqueeContext{settings, prizes, db.connection(), folders, player, prompts};
}

// Shadow, outline and gradient are turned off, so only the plain glyphs remain, at the given
// opacity.
QString plainEffect(int alpha)
{
    TAEffect effect;
    effect.Shadow()->SetEnabled(false);
    effect.Outline()->SetEnabled(false);
    effect.Gradual()->SetEnabled(false);
    effect.SetAlpha(alpha);
    return EffectToString(effect);
}

QString writePicture(const QString& path, const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    image.save(path);
    return path;
}

QColor pixelAt(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).toRgb();
}

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// QRect's right() and bottom() are inclusive, so the loops visit exactly width × height pixels.
int countNear(const QImage& image, const QRect& rect, const QColor& color, int tolerance)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (near(pixelAt(image, x, y), color, tolerance))
                ++count;
    return count;
}
