// The staged application folder holds every picture and sound the program names, each
// readable, of the size the program cuts it to, and each sound decodable, audible and
// free of clicks and gaps.

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <vector>

namespace {

QString appPath(const QString& relative)
{
    // SORTIVO_APP_DIR is a string-literal macro joined to "/" by literal concatenation; callers
    // pass paths with forward slashes relative to the staged folder.
    return QStringLiteral(SORTIVO_APP_DIR "/") + relative;
}

// Region (left, top, right, bottom), the way the program gives picture areas.
QRect area(int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive, but QRect(QPoint, QPoint) takes inclusive corners, hence the
    // -1: area(0, 0, 32, 32) covers pixels 0..31, a 32×32 square.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int visiblePixels(const QImage& image, const QRect& region)
{
    int count = 0;
    // Clipping to the image first means a region reaching past the edge counts only the pixels
    // that exist; a pixel counts when its alpha exceeds 40.
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qAlpha(image.pixel(x, y)) > 40)
                ++count;
    return count;
}

// Mean absolute channel difference of two equally sized regions, 0..255.
double difference(const QImage& a, const QRect& ra, const QImage& b, const QRect& rb)
{
    // rb is read with ra's width and height, so both regions must be the same size. The four
    // channel differences are averaged: opaque black against opaque white gives 765 / 4 = 191.25,
    // and identical regions give 0.
    double sum = 0;
    for (int y = 0; y < ra.height(); ++y)
        for (int x = 0; x < ra.width(); ++x) {
            const QRgb p = a.pixel(ra.left() + x, ra.top() + y);
            const QRgb q = b.pixel(rb.left() + x, rb.top() + y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q))
                   + std::abs(qAlpha(p) - qAlpha(q));
        }
    return sum / (4.0 * ra.width() * ra.height());
}

QImage load(const QString& relative)
{
    // Converting to ARGB32 gives pixel() an alpha value whatever the file's format; a missing file
    // gives a null image, which stays null.
    return QImage(appPath(relative)).convertToFormat(QImage::Format_ARGB32);
}

// What every test here needs from the build and the machine, checked once up front: a
// missing piece fails each test with one line naming it, not with a page of missing
// files and empty decodes.
QString missingPrerequisite()
{
    // Checks run in order and only the first missing piece is reported: the staged folder, then
    // one staged MP3, then MP3 support in libsndfile.
    if (!QFileInfo(appPath(QStringLiteral("Media/Systems"))).isDir())
        return QStringLiteral("nothing is staged in %1: build the sortivo_assets target (the asset "
                              "generator tools/assetgen must be part of the build)")
            .arg(QStringLiteral(SORTIVO_APP_DIR));
    if (!QFileInfo(appPath(QStringLiteral("Music/Start/worldcup.mp3"))).isFile())
        return QStringLiteral("the staged MP3 music is missing: the asset generator encodes it with "
                              "'lame' (Debian package lame, installed by scripts/setup)");
    int formats = 0;
    // Asks libsndfile how many major formats it knows, then looks each one up by index; the empty
    // string returned on finding MPEG means every prerequisite is met.
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &formats, sizeof formats);
    for (int i = 0; i < formats; ++i) {
        SF_FORMAT_INFO info{};
        info.format = i;
        sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info);
        if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG)
            return {};
    }
    return QStringLiteral("libsndfile here cannot read MP3 (libsndfile1 1.1 or later, with mpg123)");
}

// Called first by every test: a fatal failure here keeps the test's body from running.
void requirePrerequisites()
{
    // The static local is computed once per process, so the file and library checks run for the
    // first test only and later tests reuse the result.
    static const QString missing = missingPrerequisite();
    if (!missing.isEmpty())
        GTEST_FAIL() << missing.toStdString();
}

// One fixture serves several suites through aliases, so each suite name reads as its subject while
// all of them run the prerequisite check.
class Staged : public testing::Test
{
protected:
    void SetUp() override { requirePrerequisites(); }
};
using StagedFolders = Staged;
using Skins = Staged;
using PlayerSkin = Staged;
using DefaultBackground = Staged;
using MusicFolders = Staged;

TEST_F(StagedFolders, EveryFolderOfTheLayoutExists)
{
    // Each folder is checked on its own, and the streamed name tells which one is missing.
    for (const char* folder : {"Media", "Media/Systems", "Media/Custom", "Skins/Default", "Prize", "Templates", "Photo", "Data",
                               "Music", "Music/Start", "Music/End"})
        EXPECT_TRUE(QFileInfo(appPath(QString::fromUtf8(folder))).isDir()) << folder;
}

// A picture: its size (exact, or at least, where the program cuts regions from it) and
// the regions the program shows, grouped by button: each region must show something,
// and the looks of one button (normal, hover, pressed) must differ from each other.
struct PictureCase
{
    const char* path;
    QSize size;
    // True makes size a lower bound on width and height; false demands the exact size.
    bool atLeast;
    // Each inner vector holds the looks of one button; an empty outer vector means the whole image
    // is treated as a single look.
    std::vector<std::vector<QRect>> buttons;
};

// Lets googletest print the path for a failing parameter instead of the struct's raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.path; }

class Pictures : public testing::TestWithParam<PictureCase>
{
protected:
    void SetUp() override { requirePrerequisites(); }
};

TEST_P(Pictures, LoadAtTheirSizeWithEveryLookDrawn)
{
    const PictureCase& c = GetParam();
    const QImage image = load(QString::fromUtf8(c.path));
    ASSERT_FALSE(image.isNull()) << c.path << " is missing or unreadable";
    if (c.atLeast) {
        EXPECT_GE(image.width(), c.size.width());
        EXPECT_GE(image.height(), c.size.height());
    } else {
        EXPECT_EQ(image.size(), c.size);
    }
    // With no regions given, the whole image becomes one look, so only the "shows something" check
    // runs and there is no pair to compare.
    const std::vector<std::vector<QRect>> buttons = c.buttons.empty() ? std::vector<std::vector<QRect>>{{image.rect()}} : c.buttons;
    for (const std::vector<QRect>& looks : buttons) {
        for (const QRect& look : looks)
            EXPECT_GT(visiblePixels(image, look), look.width() * look.height() / 20) << "nearly empty look at " << look.x() << "," << look.y();
        // Every pair within one button is compared, so three looks give three comparisons; a mean
        // difference of 2.0 or less counts as the same look.
        for (std::size_t i = 0; i < looks.size(); ++i)
            for (std::size_t j = i + 1; j < looks.size(); ++j)
                EXPECT_GT(difference(image, looks[i], image, looks[j]), 2.0)
                    << "same looks at " << looks[i].x() << "," << looks[i].y() << " and " << looks[j].x() << "," << looks[j].y();
    }
}

// Small bar buttons stack the normal look over the hover look with one row between them: rows
// 0..31, then 33..63.
const QRect kSmallNormal = area(0, 0, 32, 32);
const QRect kSmallHover = area(0, 33, 32, 64);

// Each instantiation prefixes its cases' test names with its own label.
INSTANTIATE_TEST_SUITE_P(
    BottomBar, Pictures,
    testing::Values(PictureCase{"Media/Systems/Undo.png", {32, 64}, true, {{kSmallNormal, kSmallHover}}},
                    PictureCase{"Media/Systems/Print.png", {32, 64}, true, {{kSmallNormal, kSmallHover}}},
                    PictureCase{"Media/Systems/AddItem.png", {32, 64}, true, {{kSmallNormal, kSmallHover}}},
                    PictureCase{"Media/Systems/Invalid.png", {32, 64}, true, {{kSmallNormal, kSmallHover}}},
                    PictureCase{"Media/Systems/Prev.png", {32, 64}, true, {{kSmallNormal, kSmallHover}}},
                    PictureCase{"Media/Systems/Choice.png", {32, 64}, true, {{kSmallNormal, kSmallHover}}},
                    PictureCase{"Media/Systems/Next.png", {32, 64}, true, {{kSmallNormal, kSmallHover}}},
                    PictureCase{"Media/Systems/Player.png", {47, 80}, true, {{area(0, 0, 47, 40), area(0, 41, 47, 80)}}},
                    PictureCase{"Media/Systems/window.png", {48, 48}, true, {{area(0, 0, 48, 24), area(0, 25, 48, 48)}}},
                    PictureCase{"Media/Systems/Sound.png", {40, 41}, false, {}},
                    PictureCase{"Media/Systems/muted.png", {40, 41}, false, {}}));

INSTANTIATE_TEST_SUITE_P(
    DialogsAndMarkers, Pictures,
    testing::Values(PictureCase{"Media/Systems/Error.png", {1, 1}, true, {}},
                    // The designer draws "Hide.png" 33 pixels right of "lock.png".
                    PictureCase{"Media/Systems/lock.png", {32, 32}, false, {}},
                    PictureCase{"Media/Systems/Hide.png", {32, 32}, false, {}},
                    PictureCase{"Media/Systems/Icon1.png", {64, 64}, false, {}},
                    PictureCase{"Media/Systems/Icon2.png", {64, 64}, false, {}},
                    PictureCase{"Media/Systems/Icon3.png", {64, 64}, false, {}},
                    PictureCase{"Media/Systems/Help_TextMode.png", {400, 300}, true, {}},
                    PictureCase{"Media/Systems/Help_PictureMode.png", {400, 300}, true, {}}));

INSTANTIATE_TEST_SUITE_P(
    PlayerWindow, Pictures,
    testing::Values(PictureCase{"Media/Systems/Player_Skin.png", {501, 297}, true, {}},
                    PictureCase{"Media/Systems/Player_Loop.png", {17, 15}, false, {}},
                    PictureCase{"Media/Systems/Player_CD.png", {50, 50}, false, {}},
                    PictureCase{"Media/Systems/Player_Thumb.png", {1, 1}, true, {}},
                    PictureCase{"Media/Systems/Player_Thumb2.png", {1, 1}, true, {}},
                    PictureCase{"Media/Systems/Player_PlayPause.png", {99, 149}, true,
                                {{area(0, 0, 49, 49), area(0, 50, 49, 98), area(0, 100, 49, 149)},
                                 {area(50, 0, 99, 49), area(50, 50, 99, 98), area(50, 100, 99, 149)}}},
                    PictureCase{"Media/Systems/Player_Button2.png", {76, 72}, true,
                                {{area(61, 0, 76, 14), area(61, 29, 76, 43), area(61, 58, 76, 72)}}},
                    PictureCase{"Media/Systems/Player_Close.png", {14, 54}, true,
                                {{area(0, 0, 14, 14), area(0, 20, 14, 34), area(0, 40, 14, 54)}}},
                    PictureCase{"Media/Systems/Player_volume.png", {69, 47}, true,
                                {{area(0, 0, 33, 15), area(0, 16, 33, 31), area(0, 32, 33, 47)},
                                 {area(36, 0, 69, 15), area(36, 16, 69, 31), area(36, 32, 69, 47)}}},
                    PictureCase{"Media/Systems/Player_Button.png", {57, 50}, true,
                                {{area(0, 0, 25, 23), area(0, 27, 25, 50)}, {area(26, 0, 57, 23), area(26, 27, 57, 50)}}}));

INSTANTIATE_TEST_SUITE_P(
    PrizesAndBackgrounds, Pictures,
    testing::Values(PictureCase{"Prize/[默认图片].png", {100, 100}, true, {}},
                    PictureCase{"Prize/苹果ipod.png", {100, 100}, true, {}},
                    PictureCase{"Prize/行李包.png", {100, 100}, true, {}},
                    PictureCase{"Prize/优盘.png", {100, 100}, true, {}},
                    PictureCase{"Media/红色喜庆5.jpg", {1920, 1080}, false, {}}));

// Every skin folder must carry each of these files.
const char* const kSkinPictures[] = {"Mainbar.png",  "Menubutton1.png",  "Menubutton2.png",  "form.png", "CloseButton1.png",
                                     "CloseButton2.png", "Button1.png", "Button2.png", "Button3.png", "Button4.png",
                                     "TrackBar.png", "TrackThumb.png", "Menu.png", "Menubar.png"};

QStringList skinFolders()
{
    // Lists subfolders only, so stray files in Skins are not taken for skins.
    return QDir(appPath(QStringLiteral("Skins"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

TEST_F(Skins, DefaultAndAtLeastTwoMoreSkinsAreComplete)
{
    const QStringList skins = skinFolders();
    ASSERT_TRUE(skins.contains(QStringLiteral("Default")));
    // EXPECT rather than ASSERT, so too few skins is reported while the pictures of the skins
    // present are still checked.
    EXPECT_GE(skins.size(), 3) << "a real choice needs two skins besides Default";
    for (const QString& skin : skins)
        for (const char* file : kSkinPictures) {
            const QImage image = load(QStringLiteral("Skins/%1/%2").arg(skin, QString::fromUtf8(file)));
            ASSERT_FALSE(image.isNull()) << qPrintable(skin) << "/" << file;
            // A skin picture must be more than a tenth visible, a stricter share than the
            // twentieth asked of button looks.
            EXPECT_GT(visiblePixels(image, image.rect()), image.width() * image.height() / 10) << qPrintable(skin) << "/" << file;
        }
}

TEST_F(Skins, HoverAndPressedLooksDifferFromNormal)
{
    // Pairs normal against hover and pressed, and the two later button looks against each other.
    const std::pair<const char*, const char*> pairs[] = {{"Menubutton1.png", "Menubutton2.png"}, {"Button1.png", "Button2.png"},
                                                         {"Button1.png", "Button3.png"}, {"Button2.png", "Button3.png"},
                                                         {"CloseButton1.png", "CloseButton2.png"}};
    for (const QString& skin : skinFolders())
        for (const auto& [normal, other] : pairs) {
            const QImage a = load(QStringLiteral("Skins/%1/%2").arg(skin, QString::fromUtf8(normal)));
            const QImage b = load(QStringLiteral("Skins/%1/%2").arg(skin, QString::fromUtf8(other)));
            // difference() walks both images with the first one's size, so the sizes must match
            // first; ASSERT ends the test at the first mismatch.
            ASSERT_EQ(a.size(), b.size()) << qPrintable(skin) << ": " << normal << " and " << other;
            // A mean difference above 4.0 is required here, twice the margin asked of looks within
            // one picture.
            EXPECT_GT(difference(a, a.rect(), b, b.rect()), 4.0) << qPrintable(skin) << ": " << normal << " looks like " << other;
        }
}

QColor meanColour(const QImage& image)
{
    double r = 0, g = 0, b = 0, n = 0;
    // Samples every second pixel in each direction, a quarter of the image; alpha is ignored.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++n;
        }
    return QColor(int(r / n), int(g / n), int(b / n));
}

TEST_F(Skins, TheSkinsOfferedForChoiceLookDifferent)
{
    QStringList offered = skinFolders();
    // Default is left out: only the alternatives offered for choice must differ from each other.
    offered.removeAll(QStringLiteral("Default"));
    ASSERT_GE(offered.size(), 2);
    for (int i = 0; i < offered.size(); ++i)
        for (int j = i + 1; j < offered.size(); ++j) {
            const QColor a = meanColour(load(QStringLiteral("Skins/%1/Mainbar.png").arg(offered[i])));
            const QColor b = meanColour(load(QStringLiteral("Skins/%1/Mainbar.png").arg(offered[j])));
            // Sum of the channel gaps between the two means: (200, 40, 40) against (40, 40, 200)
            // gives 320, while 40 or less counts as shared colours.
            const int distance = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
            EXPECT_GT(distance, 40) << qPrintable(offered[i]) << " and " << qPrintable(offered[j]) << " share their colours";
        }
}

TEST_F(PlayerSkin, FuchsiaOutsideTheShapeOnly)
{
    const QImage skin = load(QStringLiteral("Media/Systems/Player_Skin.png"));
    ASSERT_FALSE(skin.isNull());
    const QRgb fuchsia = qRgb(255, 0, 255);
    for (const QPoint corner : {QPoint(0, 0), QPoint(skin.width() - 1, 0), QPoint(0, skin.height() - 1),
                                QPoint(skin.width() - 1, skin.height() - 1)})
        EXPECT_EQ(skin.pixel(corner) | 0xff000000, fuchsia) << "corner " << corner.x() << "," << corner.y();
    // Every control of the window stands on the skin, never on a transparent hole.
    const QRect controls[] = {{473, 3, 28, 28}, {68, 248, 49, 49}, {130, 238, 324, 18}, {28, 62, 80, 20}, {372, 178, 66, 18}};
    for (const QRect& r : controls)
        for (const QPoint p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()})
            EXPECT_NE(skin.pixel(p) | 0xff000000, fuchsia) << p.x() << "," << p.y();
}

TEST_F(DefaultBackground, IsFestiveRedAndNotFlat)
{
    const QImage background = load(QStringLiteral("Media/红色喜庆5.jpg"));
    ASSERT_FALSE(background.isNull());
    const QColor mean = meanColour(background);
    // Red must exceed green and blue by more than 50 each in the sampled mean.
    EXPECT_GT(mean.red(), mean.green() + 50);
    EXPECT_GT(mean.red(), mean.blue() + 50);
    // Ornaments make it anything but a plain fill: count distinctly bright, golden pixels.
    int golden = 0;
    for (int y = 0; y < background.height(); y += 2)
        for (int x = 0; x < background.width(); x += 2) {
            const QRgb p = background.pixel(x, y);
            // With every second pixel sampled each way, 2000 golden samples stand for about 8000
            // pixels of the image.
            if (qRed(p) > 200 && qGreen(p) > 150 && qBlue(p) < 160)
                ++golden;
        }
    EXPECT_GT(golden, 2000);
}

// ---- Sounds ----

struct Decoded
{
    int rate = 0;
    int channels = 0;
    // Frame f, channel c sits at f * channels + c: in stereo, frame 10's right channel is index
    // 21.
    std::vector<float> samples; // interleaved
    // Zero channels or zero rate give zero frames and zero seconds, so a failed decode reads as
    // empty instead of dividing by zero.
    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
    double seconds() const { return rate ? double(frames()) / rate : 0; }
    float at(std::size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

// Reads until the end of the stream rather than trusting the header's frame count,
// which an MP3 without its gapless header gets wrong.
Decoded decode(const QString& path)
{
    Decoded d;
    SF_INFO info{};
    // encodeName converts the path to the local 8-bit file-name encoding, which the Chinese file
    // names pass through.
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    // On failure an empty Decoded comes back with zero rate and channels, which the tests see as
    // zero frames.
    if (!file)
        return d;
    d.rate = info.samplerate;
    d.channels = info.channels;
    // One block holds 4096 frames of every channel; only got * channels floats are copied, so a
    // short last read adds no stale samples.
    std::vector<float> block(4096 * std::size_t(info.channels));
    sf_count_t got;
    while ((got = sf_readf_float(file, block.data(), 4096)) > 0)
        d.samples.insert(d.samples.end(), block.begin(), block.begin() + got * info.channels);
    sf_close(file);
    return d;
}

double rmsDb(const Decoded& d, std::size_t from, std::size_t count, int channel)
{
    double energy = 0;
    for (std::size_t i = from; i < from + count; ++i)
        energy += double(d.at(i, channel)) * d.at(i, channel);
    // Mean square of one channel over count frames, in decibels against full scale 1.0. A constant
    // 0.1 gives -20 dB, and the 1e-20 keeps pure silence finite at -200 dB.
    return 10 * std::log10(energy / double(count) + 1e-20);
}

struct SoundCase
{
    const char* path;
    // Inclusive bounds in seconds on the decoded length.
    double minSeconds, maxSeconds;
    // Chooses which end check applies: a seamless join for loops, a fade to silence otherwise.
    bool loops;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.path; }

class Sounds : public testing::TestWithParam<SoundCase>
{
protected:
    void SetUp() override { requirePrerequisites(); }
};

TEST_P(Sounds, DecodeAudiblyWithoutClipping)
{
    const SoundCase& c = GetParam();
    const Decoded d = decode(appPath(QString::fromUtf8(c.path)));
    ASSERT_GT(d.frames(), 0u) << c.path << " is missing or does not decode";
    // Every sound must be 44.1 kHz, which the frame counts in the next test rely on.
    EXPECT_EQ(d.rate, 44100);
    EXPECT_GE(d.seconds(), c.minSeconds);
    EXPECT_LE(d.seconds(), c.maxSeconds);
    for (int ch = 0; ch < d.channels; ++ch) {
        // Each channel's level over the whole file must lie strictly between -28 and -8 dB.
        const double level = rmsDb(d, 0, d.frames(), ch);
        EXPECT_GT(level, -28.0) << "too quiet, channel " << ch;
        EXPECT_LT(level, -8.0) << "too loud, channel " << ch;
    }
    std::size_t clipped = 0;
    // Any sample of magnitude 0.999 or more, in any channel, counts as clipped.
    for (float s : d.samples)
        if (std::abs(s) >= 0.999f)
            ++clipped;
    EXPECT_EQ(clipped, 0u);
}

TEST_P(Sounds, LoopsJoinWithoutClickOrGapAndOneShotsFadeOut)
{
    const SoundCase& c = GetParam();
    const Decoded d = decode(appPath(QString::fromUtf8(c.path)));
    const std::size_t edge = 882; // 20 ms
    // More than 1764 frames keeps the head and tail windows apart, and covers the 442 frames the
    // step scan reads at each end.
    ASSERT_GT(d.frames(), 2 * edge) << c.path << " is missing or too short";
    for (int ch = 0; ch < d.channels; ++ch) {
        const double overall = rmsDb(d, 0, d.frames(), ch);
        const double head = rmsDb(d, 0, edge, ch);
        const double tail = rmsDb(d, d.frames() - edge, edge, ch);
        // Holds for every sound: the first 20 ms must lie within 30 dB of the whole.
        EXPECT_GT(head, overall - 30) << "the sound starts late, channel " << ch;
        if (c.loops) {
            // No gap at either end (an encoder's delay or padding would show as near silence)...
            EXPECT_GT(tail, overall - 20) << "gap before the loop point, channel " << ch;
            EXPECT_GT(head, overall - 20) << "gap after the loop point, channel " << ch;
            // ...and the step from the last sample to the first stands no higher than
            // the steps around it: a click would.
            const double join = std::abs(d.at(0, ch) - d.at(d.frames() - 1, ch));
            double around = 0;
            // Scans 441 frames, 10 ms, at each end and keeps the largest step between neighbouring
            // samples.
            for (std::size_t i = 1; i <= 441; ++i) {
                around = std::max<double>(around, std::abs(d.at(i, ch) - d.at(i - 1, ch)));
                around = std::max<double>(around, std::abs(d.at(d.frames() - i, ch) - d.at(d.frames() - i - 1, ch)));
            }
            EXPECT_LE(join, around) << "click at the loop point, channel " << ch;
        } else {
            // A one-shot's last 441 frames must sit below -45 dB.
            EXPECT_LT(rmsDb(d, d.frames() - 441, 441, ch), -45.0) << "the sound is cut off instead of fading, channel " << ch;
        }
    }
}

// The files the settings name by default, then the alternatives offered beside them.
INSTANTIATE_TEST_SUITE_P(Defaults, Sounds,
                         testing::Values(SoundCase{"Music/Start/worldcup.mp3", 8, 16, true},
                                         SoundCase{"Music/End/dong.wav", 0.3, 3, false},
                                         SoundCase{"Music/背景音乐1.mp3", 20, 40, true}));

INSTANTIATE_TEST_SUITE_P(Alternatives, Sounds,
                         testing::Values(SoundCase{"Music/Start/欢乐节拍.mp3", 6, 20, true},
                                         SoundCase{"Music/Start/鼓点节奏.mp3", 6, 20, true},
                                         SoundCase{"Music/End/叮咚.wav", 0.3, 5, false},
                                         SoundCase{"Music/End/锣声.wav", 0.3, 5, false},
                                         SoundCase{"Music/End/掌声.wav", 0.3, 6, false},
                                         SoundCase{"Music/背景音乐2.mp3", 20, 45, true}));

TEST_F(MusicFolders, OfferAlternativesBesideTheDefaults)
{
    // Counts .mp3, .wav and .mid files: Start and End need at least three each, and the Music
    // folder itself at least two.
    const QStringList audio{QStringLiteral("*.mp3"), QStringLiteral("*.wav"), QStringLiteral("*.mid")};
    EXPECT_GE(QDir(appPath(QStringLiteral("Music/Start"))).entryList(audio, QDir::Files).size(), 3);
    EXPECT_GE(QDir(appPath(QStringLiteral("Music/End"))).entryList(audio, QDir::Files).size(), 3);
    EXPECT_GE(QDir(appPath(QStringLiteral("Music"))).entryList(audio, QDir::Files).size(), 2);
}

} // namespace
