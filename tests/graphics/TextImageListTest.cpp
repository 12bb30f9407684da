#include "TestSupport.h"

#include "core/Settings.h"
#include "graphics/GDICtrlsList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <functional>

namespace {

const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

// Records the frames a control shows instead of putting a widget over the scene, and
// where each was said to differ from the one before (nothing: anywhere).
struct RecordingOverlay : OverlayHost {
    QList<QImage>* frames;
    QList<std::optional<QRegion>>* changes;
    QImage frame;
    RecordingOverlay(QList<QImage>* f, QList<std::optional<QRegion>>* c) : frames(f), changes(c) {}
    QImage& BeginFrame(const QSize& size) override
    {
        frame = blankImage(size.width(), size.height());
        return frame;
    }
    void EndFrame() override
    {
        frames->append(frame);
        changes->append(std::nullopt);
    }
    void EndFrameChanged(const QRegion& changed) override
    {
        frames->append(frame);
        changes->append(changed);
    }
};

class TextImageList : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetOverlayFactory([this](QWidget*) { return std::make_unique<RecordingOverlay>(&frames, &changes); });
        scene.resize(800, 400);
        list = new TATextImageList(&scene);
        list->SetBounds(0, 0, 600, 300);
        list->SetTextFont(makeFont(QStringLiteral("黑体"), 24, MakeTColor(255, 255, 255), 0));
        scene.show();
    }
    void TearDown() override
    {
        SetOverlayFactory({});
        settings() = TSettings();
    }
    QImage render()
    {
        QImage image = blankImage(list->width(), list->height());
        QPainter p(&image);
        list->RenderTo(p);
        return image;
    }
    void addNumbers(int n)
    {
        for (int i = 0; i < n; ++i)
            list->Add(QString::number(1000 + i), QString());
    }

    void showTexts(const QStringList& texts, bool rolling = true)
    {
        for (int i = 0; i < texts.size(); ++i)
            list->Overwrite(i, texts[i], QString());
        list->ShowContent(rolling);
    }

    QList<QImage> frames;
    QList<std::optional<QRegion>> changes;
    QWidget scene;
    TATextImageList* list = nullptr;
};

TEST_F(TextImageList, EntryOperationsTheDrawEngineUses)
{
    RollingDisplay& d = *list;
    d.Add(QStringLiteral("A"), QStringLiteral("a.jpg"));
    d.Add(QStringLiteral("B"), QString());
    d.Add(QStringLiteral("C"), QString());
    EXPECT_EQ(d.Count(), 3);
    d.Exchange(0, 2);
    EXPECT_EQ(d.Text(0), QStringLiteral("C"));
    EXPECT_EQ(d.ImageFile(2), QStringLiteral("a.jpg"));
    d.Exchange(0, 3);                       // out of range: ignored
    EXPECT_EQ(d.Text(0), QStringLiteral("C"));
    EXPECT_EQ(d.IndexOfText(QStringLiteral("B")), 1);
    EXPECT_EQ(d.IndexOfText(QStringLiteral("b")), -1);   // exact match only
    EXPECT_TRUE(d.ContainsText(QStringLiteral("A")));
    d.Overwrite(1, QStringLiteral("Z"), QStringLiteral("z.png"));
    EXPECT_EQ(d.Text(1), QStringLiteral("Z"));
    EXPECT_EQ(d.ImageFile(1), QStringLiteral("z.png"));
    d.Overwrite(7, QStringLiteral("Q"), QString());       // ignored
    EXPECT_EQ(d.Text(7), QString());
    list->Delete(5);                                      // ignored
    list->Delete(0);
    list->Insert(1, QStringLiteral("M"), QString());
    EXPECT_EQ(d.Text(0), QStringLiteral("Z"));
    EXPECT_EQ(d.Text(1), QStringLiteral("M"));
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
}

TEST_F(TextImageList, ShowsAtMostTheDisplayLimit)
{
    addNumbers(30);
    EXPECT_EQ(list->DisplayCount(), 30);
    list->SetMaxDisplayCount(20);
    EXPECT_EQ(list->DisplayCount(), 20);
    render();
    EXPECT_EQ(list->LayoutCount(), 20);
}

TEST_F(TextImageList, TextsAreMaskedAndNumberedAfterTheDrawnCount)
{
    settings().ReplaceEnabled = true;
    settings().ReplaceStart = 2;
    settings().ReplaceEnd = 3;
    for (const char* t : {"A1234", "B1", "C1", "D1", "E1"})
        list->Add(QString::fromLatin1(t), QString());
    list->SetNumberStyle(9);
    list->SetNumberBase(10);
    render();   // takes the mask from the settings
    // Item 0 is the 11th of 15 drawn for the prize: two digits.
    EXPECT_EQ(list->DisplayText(0), NumberedItem(QStringLiteral("A**34"), 11, 15, 9));
    EXPECT_TRUE(list->DisplayText(0).contains(QStringLiteral("11")));
    list->SetMaskNames(false);
    EXPECT_EQ(list->DisplayText(0), NumberedItem(QStringLiteral("A1234"), 11, 15, 9));
}

TEST_F(TextImageList, CellsFillColumnByColumnIncludingTheEmptyOnes)
{
    addNumbers(12);
    list->SetFixedCols(5);
    list->SetCellAlpha(100);
    list->SetCellColor(MakeTColor(255, 0, 0));
    list->SetMargin(0);
    list->SetSpacing(10);
    const QImage image = render();
    ASSERT_EQ(list->Cols(), 5);
    ASSERT_EQ(list->Rows(), 3);
    const int pw = 600 / 5, ph = 300 / 3;
    auto cell = [&](int col, int row) { return QRect(col * pw + 5, row * ph + 5, pw - 10, ph - 10); };
    auto textPixels = [&](QRect r) {
        return countPixels(image.copy(r), [](QColor c) { return c.green() > 200; });
    };
    // Items 0..2 fill the first column; cells 12..14 (last column) are empty but filled.
    for (int row = 0; row < 3; ++row) {
        EXPECT_GT(textPixels(cell(0, row)), 20) << row;
        EXPECT_EQ(textPixels(cell(4, row)), 0) << row;
        EXPECT_EQ(image.pixelColor(cell(4, row).topLeft() + QPoint(2, 2)), kRed);
    }
    // The spacing between cells stays clear.
    EXPECT_EQ(qAlpha(image.pixel(pw, 50)), 0);
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
}

TEST_F(TextImageList, NoCellBackgroundAtZeroOpacity)
{
    addNumbers(3);
    list->SetCellAlpha(0);
    list->SetCellColor(MakeTColor(255, 0, 0));
    const QImage image = render();
    EXPECT_EQ(countPixels(image, [](QColor c) { return c.alpha() > 0 && c.red() > c.green() + 50; }), 0);
    EXPECT_GT(countPixels(image, [](QColor c) { return c.alpha() > 0; }), 0);
}

TEST_F(TextImageList, RollingFramesLookLikeTheFinalFrame)
{
    list->Effect()->Shadow()->SetEnabled(true);
    list->Effect()->Outline()->SetEnabled(true);
    addNumbers(9);
    list->ShowContent(false);
    list->ShowContent(true);   // first sight: drawn
    list->ShowContent(true);   // second: its picture is made
    list->ShowContent(true);   // then copied
    ASSERT_EQ(frames.size(), 4);
    const QRect final = paintedBounds(frames[0]);
    for (int i : {1, 2, 3}) {
        const QRect rolling = paintedBounds(frames[i]);
        EXPECT_LE(std::abs(rolling.left() - final.left()), 1);
        EXPECT_LE(std::abs(rolling.top() - final.top()), 1);
        EXPECT_LE(std::abs(rolling.right() - final.right()), 1);
        EXPECT_LE(std::abs(rolling.bottom() - final.bottom()), 1);
    }
    EXPECT_EQ(frames[2], frames[3]);
    EXPECT_TRUE(list->Rolling());
}

// Pixels of `after` that differ from `before` and lie outside `region`.
int changedOutside(const QImage& before, const QImage& after, const QRegion& region)
{
    int count = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y) && !region.contains(QPoint(x, y)))
                ++count;
    return count;
}

TEST_F(TextImageList, RollingFramesRepaintOnlyWhereTheOldAndNewTextsLie)
{
    list->SetCellAlpha(60);
    list->SetCellColor(MakeTColor(0, 0, 200));
    list->Effect()->Shadow()->SetEnabled(true);
    list->Effect()->Outline()->SetEnabled(true);
    const QStringList first{QStringLiteral("111"), QStringLiteral("222"), QStringLiteral("333")};
    const QStringList second{QStringLiteral("7777777"), QStringLiteral("8"), QStringLiteral("99999")};
    const QStringList third{QStringLiteral("44"), QStringLiteral("5555555"), QStringLiteral("6")};
    addNumbers(3);
    showTexts(first, false);   // a stopped round
    showTexts(first);          // drawn: first sight of these texts
    showTexts(second);
    showTexts(first);          // pictures of them from here on
    showTexts(second);
    showTexts(third);          // drawn, beside pictures
    showTexts(first);
    showTexts(first);
    ASSERT_EQ(frames.size(), 8);
    EXPECT_FALSE(changes[0].has_value());   // the overlay's first frame
    EXPECT_FALSE(changes[1].has_value());   // after a stopped frame
    for (int i = 2; i < frames.size(); ++i) {
        ASSERT_TRUE(changes[i].has_value()) << "frame " << i;
        EXPECT_EQ(changedOutside(frames[i - 1], frames[i], *changes[i]), 0) << "frame " << i;
        EXPECT_LT(changes[i]->boundingRect().width(), list->width() / 2) << "frame " << i;
    }
    EXPECT_NE(frames[4], frames[5]);

    // The round stops: the final frame is drawn anew and shown whole.
    showTexts(second, false);
    EXPECT_FALSE(changes.last().has_value());
}

TEST_F(TextImageList, OtherCellsRepaintTheWholeFrame)
{
    const QStringList texts{QStringLiteral("111"), QStringLiteral("222")};
    addNumbers(2);
    showTexts(texts);
    showTexts(texts);
    ASSERT_TRUE(changes.last().has_value());

    list->SetBounds(0, 0, 500, 300);   // other cells
    showTexts(texts);
    EXPECT_FALSE(changes.last().has_value());
    showTexts(texts);
    EXPECT_TRUE(changes.last().has_value());

    list->SetCellAlpha(80);   // other cell colour
    showTexts(texts);
    EXPECT_FALSE(changes.last().has_value());
    showTexts(texts);
    EXPECT_TRUE(changes.last().has_value());
}

// An overlay that keeps the frame it shows, as the scene's does, so rolling frames are
// drawn into it only where they change.
struct KeepingOverlay : RecordingOverlay {
    using RecordingOverlay::RecordingOverlay;
    QImage* ShownFrame(const QSize& size) override
    {
        return !frame.isNull() && frame.size() == size ? &frame : nullptr;
    }
};

// Two displays alike on one scene, "partial" and "whole", for an overlay factory that
// tells them apart by name; `setUp` gives each the same settings.
QList<TATextImageList*> twinLists(QWidget& scene, const std::function<void(TATextImageList&)>& setUp)
{
    QList<TATextImageList*> lists;
    for (const char* name : {"partial", "whole"}) {
        auto* list = new TATextImageList(&scene);
        list->setObjectName(QLatin1String(name));
        setUp(*list);
        lists << list;
    }
    return lists;
}

// The same rolling frames shown twice, once through a keeping overlay (redrawn only where
// they change) and once drawn whole: every frame must be the same to the pixel, with
// texts that spill into the next cells, first-seen names drawn directly, cached ones
// copied, shorter and longer texts than before, and a stop between.
// Cell opacity and spacing.
class TextImageListPartialFrames : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TextImageListPartialFrames, EqualWholeFrames)
{
    const auto [cellAlpha, spacing] = GetParam();
    QList<QImage> partial, whole;
    QList<std::optional<QRegion>> partialChanges, wholeChanges;
    SetOverlayFactory([&](QWidget* control) -> std::unique_ptr<OverlayHost> {
        if (control->objectName() == QLatin1String("partial"))
            return std::make_unique<KeepingOverlay>(&partial, &partialChanges);
        return std::make_unique<RecordingOverlay>(&whole, &wholeChanges);
    });
    QWidget scene;
    scene.resize(800, 400);
    const QList<TATextImageList*> lists = twinLists(scene, [&](TATextImageList& list) {
        list.SetBounds(0, 0, 330, 150);
        list.SetTextFont(makeFont(QStringLiteral("黑体"), 22, MakeTColor(255, 255, 255), 0));
        list.SetCellAlpha(cellAlpha);
        list.SetSpacing(spacing);
        list.SetCellColor(MakeTColor(0, 0, 200));
        list.SetFixedCols(3);
        list.Effect()->Shadow()->SetEnabled(true);
        list.Effect()->Outline()->SetEnabled(true);
        for (int i = 0; i < 6; ++i)
            list.Add(QString::number(i), QString());
    });
    scene.show();

    const QList<QStringList> rounds{
        {"1", "2", "3", "4", "5", "6"},
        {"7777777777", "8", "", "99999", "1", "2"},
        {"1", "2", "3", "4", "5", "6"},
        {"7777777777", "8", "", "99999", "1", "2"},   // copied from pictures now
        {"44", "5555555555", "6", "1", "7777777777", "3"},
        {"1", "2", "3", "4", "5", "6"},
        {"1", "2", "3", "4", "5", "6"},               // nothing changes
    };
    const auto show = [&](const QStringList& texts, bool rolling) {
        for (TATextImageList* list : lists) {
            for (int i = 0; i < texts.size(); ++i)
                list->Overwrite(i, texts[i], QString());
            list->ShowContent(rolling);
        }
    };
    show(rounds[0], false);
    for (const QStringList& texts : rounds)
        show(texts, true);
    show(rounds[4], false);   // a stopped round, then rolling again
    for (const QStringList& texts : rounds)
        show(texts, true);
    SetOverlayFactory({});

    ASSERT_EQ(whole.size(), 2 * rounds.size() + 2);
    // The keeping overlay's frame is one image: compare what it held after each frame.
    ASSERT_EQ(partial.size(), whole.size());
    for (int i = 0; i < whole.size(); ++i)
        EXPECT_EQ(partial[i], whole[i]) << "frame " << i;
    // Most rolling frames were partial, and each said where it changed.
    int partialFrames = 0;
    for (int i = 1; i < partialChanges.size(); ++i)
        if (partialChanges[i] && *partialChanges[i] != QRegion(0, 0, 330, 150))
            ++partialFrames;
    EXPECT_GE(partialFrames, 8);
}

// Clear cells, coloured ones (written over what was there), wide gaps between them.
INSTANTIATE_TEST_SUITE_P(Cells, TextImageListPartialFrames,
                         testing::Values(std::make_pair(0, 2), std::make_pair(60, 2),
                                         std::make_pair(60, 12)));

TEST_F(TextImageList, OverlayOnlyOutsideTheDesignerAndWhileShown)
{
    addNumbers(2);
    list->SetDesigning(true);
    list->ShowContent(true);
    EXPECT_TRUE(frames.isEmpty());
    EXPECT_FALSE(list->HasOverlay());

    list->SetDesigning(false);
    list->SetUserVisible(false);
    list->ShowContent(true);
    EXPECT_TRUE(frames.isEmpty());

    list->SetUserVisible(true);
    list->ShowContent(true);
    EXPECT_EQ(frames.size(), 1);
    EXPECT_TRUE(list->HasOverlay());
    list->SetBounds(10, 10, 600, 300);   // moving drops the overlay
    EXPECT_FALSE(list->HasOverlay());
    list->ShowContent(true);
    list->hide();
    EXPECT_FALSE(list->HasOverlay());
}

TEST_F(TextImageList, AnEmptyListShowsAnEmptyFrame)
{
    addNumbers(4);
    list->ShowContent(true);
    list->Clear();
    list->ShowContent(true);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_TRUE(paintedBounds(frames[0]).isValid());
    EXPECT_FALSE(paintedBounds(frames[1]).isValid());
}

TEST_F(TextImageList, LayoutIsKeptForTheSameCountAndRedoneAfterChanges)
{
    addNumbers(6);
    render();
    EXPECT_EQ(list->LayoutCount(), 6);
    list->SetFontSize(20);
    EXPECT_EQ(list->LayoutCount(), -1);
    render();
    EXPECT_EQ(list->LayoutCount(), 6);
    list->resize(500, 300);
    EXPECT_EQ(list->LayoutCount(), -1);
    render();
    list->SetImageMode(1);
    EXPECT_EQ(list->LayoutCount(), -1);
}

TEST_F(TextImageList, ManyItemsShrinkTheFontAtOnce)
{
    list->resize(1500, 600);
    addNumbers(600);
    render();
    EXPECT_EQ(list->Font()->Size(), 8);   // 4000 / 600 + 2
    EXPECT_GE(list->Rows() * list->Cols(), 600);

    list->Clear();
    addNumbers(2000);
    render();
    EXPECT_EQ(list->Font()->Size(), 4);
    EXPECT_EQ(list->LayoutCount(), -1);   // the row formula is not cached
    EXPECT_EQ(list->Rows(), 600 / 8);     // 5 pixels × 1.5 = 7.5 → 8
}

class PictureList : public TextImageList {
protected:
    void SetUp() override
    {
        TextImageList::SetUp();
        list->SetImageMode(1);
        list->SetMargin(0);
        list->SetSpacing(0);
        ASSERT_TRUE(dir.isValid());
        QImage photo(1000, 750, QImage::Format_RGB32);
        photo.fill(QColor(0, 0, 255));
        bluePhoto = dir.filePath(QStringLiteral("blue.png"));
        ASSERT_TRUE(photo.save(bluePhoto));
    }
    QTemporaryDir dir;
    QString bluePhoto;
};

TEST_F(PictureList, MissingPhotoShowsItsNameEvenWithCaptionsOff)
{
    list->SetCaptionVisible(false);
    list->Add(QStringLiteral("8888"), dir.filePath(QStringLiteral("nobody.jpg")));
    list->Add(QStringLiteral("8888"), bluePhoto);
    for (bool rolling : {false, true}) {
        list->ShowContent(rolling);
        const QImage image = frames.back();
        const QRect left(0, 0, 300, 300), right(300, 0, 300, 300);
        // The missing photo's cell shows the white name and no blue.
        EXPECT_GT(countPixels(image.copy(left), [](QColor c) { return c.alpha() == 255 && c.red() > 200; }), 30);
        EXPECT_EQ(countPixels(image.copy(left), [](QColor c) { return c.blue() > 200 && c.red() < 50; }), 0);
        // The photo's cell shows the photo and, captions being off, no name.
        EXPECT_GT(countPixels(image.copy(right), [](QColor c) { return c.blue() > 200 && c.red() < 50; }), 10000);
        EXPECT_EQ(countPixels(image.copy(right), [](QColor c) { return c.red() > 200; }), 0);
    }
}

TEST_F(PictureList, EmptyOrUnreadablePhotoFilesAreMissingToo)
{
    QFile empty(dir.filePath(QStringLiteral("empty.jpg")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile junk(dir.filePath(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture at all");
    junk.close();
    list->SetCaptionVisible(false);
    list->SetCaptionOutside(true);
    list->Add(QStringLiteral("1"), empty.fileName());
    list->Add(QStringLiteral("2"), junk.fileName());
    list->Add(QStringLiteral("3"), QString());
    list->ShowContent(false);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_GT(countPixels(frames[0], [](QColor c) { return c.red() > 200; }), 30);
}

TEST_F(PictureList, CaptionOutsideShrinksAPhotoThatFillsTheCell)
{
    list->resize(400, 300);   // one cell of 400 × 300: a 4:3 photo fills it
    list->Add(QStringLiteral("8888"), bluePhoto);
    list->SetCaptionOutside(false);
    list->ShowContent(false);
    const QRect inside = paintedBounds(frames.back());
    const int blueInside = countPixels(frames.back(), [](QColor c) { return c.blue() > 200 && c.red() < 50; });

    list->SetCaptionOutside(true);
    list->SetTextLayout(2);   // caption below the photo
    list->ShowContent(false);
    const QImage outside = frames.back();
    const int cap = int(list->CaptionHeight());
    ASSERT_GT(cap, 10);
    int photoBottom = 0;
    for (int y = 0; y < 300; ++y)
        if (near(outside.pixelColor(200, y), QColor(0, 0, 255), 10))
            photoBottom = y;
    EXPECT_EQ(photoBottom, 300 - cap - 1);
    EXPECT_LT(countPixels(outside, [](QColor c) { return c.blue() > 200 && c.red() < 50; }), blueInside);
    EXPECT_EQ(inside, QRect(0, 0, 400, 300));
    // The caption sits below the photo.
    EXPECT_GT(countPixels(outside.copy(0, 300 - cap, 400, cap), [](QColor c) { return c.red() > 200; }), 20);
}

TEST_F(PictureList, PortraitFirstPhotoMakesTallCells)
{
    QImage portrait(300, 600, QImage::Format_RGB32);
    portrait.fill(Qt::green);
    const QString file = dir.filePath(QStringLiteral("tall.png"));
    ASSERT_TRUE(portrait.save(file));
    list->resize(1200, 600);
    for (int i = 0; i < 4; ++i)
        list->Add(QString::number(i), i == 0 ? file : bluePhoto);
    list->ShowContent(true);
    EXPECT_EQ(list->Rows(), 1);
    EXPECT_EQ(list->Cols(), 4);
}

} // namespace

namespace {

// A keeping overlay that also records where each frame was said to be opaque and counts
// the frames drawn whole (begun afresh) rather than in place.
// Also shows opaque pictures straight, as the scene's overlay does: what it records is
// the kept frame with the pictures over it where they show instead.
struct OpaqueRecordingOverlay : KeepingOverlay {
    QList<QRegion>* opaques;
    int* wholeFrames;
    int* directPixels;
    QList<OverlayPicture> pictures;
    QRegion direct;
    OpaqueRecordingOverlay(QList<QImage>* f, QList<std::optional<QRegion>>* c, QList<QRegion>* o,
                           int* w, int* d)
        : KeepingOverlay(f, c), opaques(o), wholeFrames(w), directPixels(d) {}
    void SetOpaqueArea(const QRegion& opaque) override { opaques->append(opaque); }
    bool SetDirectPictures(const QList<OverlayPicture>& shown, const QRegion& area) override
    {
        pictures = shown;
        direct = area;
        return true;
    }
    QImage& BeginFrame(const QSize& size) override
    {
        ++*wholeFrames;
        pictures.clear();
        direct = QRegion();
        return KeepingOverlay::BeginFrame(size);
    }
    void EndFrameChanged(const QRegion& changed) override
    {
        QImage shown = frame.copy();
        {
            QPainter painter(&shown);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.setClipRegion(direct);
            for (const OverlayPicture& picture : pictures)
                painter.drawImage(picture.at, picture.image);
        }
        for (const QRect& r : direct)
            *directPixels += r.width() * r.height();
        frames->append(shown);
        changes->append(changed);
    }
};

// Photos of other shapes (landscape, portrait, one with transparency, one missing).
QStringList makePhotos(const QTemporaryDir& dir)
{
    QStringList files;
    const QList<QSize> sizes{{300, 200}, {150, 220}, {200, 200}, {260, 120}};
    for (int i = 0; i < sizes.size(); ++i) {
        QImage photo(sizes[i], QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 80, 200, 220));
        QPainter(&photo).fillRect(QRect(QPoint(0, 0), sizes[i] / 2), QColor(20, 20, 20));
        files << dir.filePath(QStringLiteral("p%1.jpg").arg(i));
        photo.save(files.last(), "JPG");
    }
    QImage clear(180, 180, QImage::Format_ARGB32);
    clear.fill(QColor(255, 0, 0, 90));
    files << dir.filePath(QStringLiteral("clear.png"));
    clear.save(files.last());
    files << dir.filePath(QStringLiteral("missing.jpg"));
    return files;
}

} // namespace

// Rolling photos shown twice, once through a keeping overlay (redrawn only where photos
// and captions were and are, no cell filled under an opaque photo, opaque photos shown
// straight where no caption lies over them) and once drawn whole:
// every frame the same to the pixel, and the area said to be opaque really is.
// Cell opacity and captions outside the photos.
class PicturePartialFrames : public testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(PicturePartialFrames, EqualWholeFramesAndOpaqueAreasAreOpaque)
{
    const auto [cellAlpha, captionOutside] = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList photos = makePhotos(dir);
    QList<QImage> partial, whole;
    QList<std::optional<QRegion>> partialChanges, wholeChanges;
    QList<QRegion> opaques;
    int wholeFrames = 0;
    int directPixels = 0;
    SetOverlayFactory([&](QWidget* control) -> std::unique_ptr<OverlayHost> {
        if (control->objectName() == QLatin1String("partial"))
            return std::make_unique<OpaqueRecordingOverlay>(&partial, &partialChanges, &opaques,
                                                            &wholeFrames, &directPixels);
        return std::make_unique<RecordingOverlay>(&whole, &wholeChanges);
    });
    QWidget scene;
    scene.resize(800, 400);
    const QList<TATextImageList*> lists = twinLists(scene, [&](TATextImageList& list) {
        list.SetBounds(0, 0, 420, 240);
        list.SetTextFont(makeFont(QStringLiteral("黑体"), 14, MakeTColor(255, 255, 255), 0));
        list.SetImageMode(1);
        list.SetCellAlpha(cellAlpha);
        list.SetCellColor(MakeTColor(0, 0, 200));
        list.SetSpacing(6);
        list.SetCaptionOutside(captionOutside);
        list.Effect()->Outline()->SetEnabled(true);
        for (int i = 0; i < 4; ++i)
            list.Add(QString::number(i), photos[i]);
    });
    scene.show();

    const auto show = [&](int round, bool rolling) {
        for (TATextImageList* list : lists) {
            for (int i = 0; i < 4; ++i) {
                const int p = (round * 3 + i * 5) % photos.size();
                list->Overwrite(i, QStringLiteral("%1号").arg(p * 7 + round), photos[p]);
            }
            list->ShowContent(rolling);
        }
    };
    show(0, false);
    for (int round = 0; round < 8; ++round)
        show(round, true);
    show(8, false);   // a stopped round, then rolling again
    for (int round = 9; round < 13; ++round)
        show(round, true);
    SetOverlayFactory({});

    ASSERT_EQ(partial.size(), whole.size());
    for (int i = 0; i < whole.size(); ++i)
        EXPECT_EQ(partial[i], whole[i]) << "frame " << i;
    int partialFrames = 0;
    for (int i = 1; i < partialChanges.size(); ++i)
        if (partialChanges[i] && *partialChanges[i] != QRegion(0, 0, 420, 240))
            ++partialFrames;
    EXPECT_GE(partialFrames, 8);
    EXPECT_LE(wholeFrames, 4) << "of " << partial.size();   // the rest drawn in place
    ASSERT_EQ(opaques.size(), partial.size());
    int opaquePixels = 0;
    for (int i = 0; i < partial.size(); ++i)
        for (const QRect& r : opaques[i])
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x, ++opaquePixels)
                    ASSERT_EQ(qAlpha(partial[i].pixel(x, y)), 255) << "frame " << i << " at " << x << ',' << y;
    EXPECT_GT(opaquePixels, 0);
    EXPECT_GT(directPixels, 0);   // photos shown straight, not copied through the frame
}

INSTANTIATE_TEST_SUITE_P(Cells, PicturePartialFrames,
                         testing::Values(std::make_pair(0, false), std::make_pair(60, false),
                                         std::make_pair(60, true)));
