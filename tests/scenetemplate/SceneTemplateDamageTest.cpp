/*
 * Checks that damaged template bytes fail only in controlled ways: every cut inside the component
 * streams, and thousands of random mutations, must surface as StreamError from parse and load,
 * never as another exception. validTemplate saves a scene with varied decorative controls and
 * returns the bytes; trailerStart finds where the name trailer begins by reading past the streams;
 * Loader writes each byte array to one temp file and loads it into one reused scene. Same-length
 * byte replacements check the exact error code for templates that do not fit the scene, and a
 * missing file must give a FileError that names it.
 */
#include "SceneTemplateTestScene.h"

#include "core/FileError.h"
#include "graphics/ColorLights.h"
#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/MarqueeText.h"
#include "rtti/ComponentReader.h"
#include "rtti/ComponentWriter.h"
#include "rtti/StreamError.h"
#include "scene/SceneTemplateFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace {

using Code = StreamError::Code;

// A saved template with decorative controls of several classes, sub-objects, a
// collection and Chinese texts.
QByteArray validTemplate()
{
    // The directory only has to last until readFile has returned the bytes; it is removed when the
    // function returns.
    QTemporaryDir dir;
    TestScene scene;
    auto* title = new TALabel(scene.panel.get());
    title->setObjectName(QStringLiteral("MainTitle"));
    title->SetCaption(QStringLiteral("新春联欢会"));
    title->Effect()->Shadow()->SetEnabled(true);
    auto* lights = new TAColorLights(scene.panel.get());
    lights->setObjectName(QStringLiteral("Lights"));
    lights->ColorItems()->Add(0x0000FF, 0xFFFFFF, 80);
    auto* marquee = new TAMarqueeText(scene.panel.get());
    marquee->setObjectName(QStringLiteral("跑马灯"));
    marquee->SetCaption(QStringLiteral("祝大家好运连连"));
    auto* couplet = new TACouplets(scene.panel.get());
    couplet->setObjectName(QStringLiteral("Couplet"));
    couplet->SetCaption(QStringLiteral("五谷丰登"));
    auto* inner = new TPanel(scene.panel.get());
    inner->setObjectName(QStringLiteral("Box"));
    (new TAImage(inner))->setObjectName(QStringLiteral("Picture"));
    (new TAButton(scene.panel.get()))->setObjectName(QStringLiteral("Extra"));
    const QString path = dir.filePath(QStringLiteral("t"));
    SceneTemplateFile::save(path, scene.builtins, scene.panel.get());
    return readFile(path);
}

qsizetype trailerStart(const QByteArray& bytes)
{
    ComponentReader reader(bytes);
    // Reads one stream per built-in element plus the panel stream (the condition is <=, so
    // kBuiltinCount + 1 reads); the reader then sits on the first trailer byte.
    for (int i = 0; i <= SceneTemplateFile::kBuiltinCount; ++i)
        reader.readComponent();
    return reader.position();
}

// Loads into a reused scene; the decorative controls of the previous load go first, as
// the scene object frees them. Returns the error code, or nothing on success. Any other
// exception fails the test.
class Loader {
public:
    // m_dir is declared before m_path, so it is already constructed when filePath is called here.
    Loader() : m_path(m_dir.filePath(QStringLiteral("fuzz"))) {}

    std::optional<Code> load(const QByteArray& bytes)
    {
        // Controls created by the previous load would otherwise stay on the panel next to the new
        // ones.
        qDeleteAll(m_scene.decorative());
        writeTempFile(m_dir.path(), QStringLiteral("fuzz"), bytes);
        try {
            SceneTemplateFile::load(m_path, m_scene.builtins, m_scene.panel.get(), m_classes.registry);
        } catch (const StreamError& e) {
            // An error without a message counts as a failure even when its code is right.
            EXPECT_FALSE(e.message().isEmpty());
            return e.code();
        }
        return std::nullopt;
    }
    TestScene& scene() { return m_scene; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    SceneRegistry m_classes;
    TestScene m_scene;
};

QByteArray mutate(QByteArray bytes, std::mt19937& random)
{
    // Boundary integers written over four bytes, low byte first, so length and count fields get
    // values at both ends of their ranges.
    static const qint32 extremes[] = {0, -1, 0x7FFFFFFF, qint32(0x80000000), 0x10000, 255};
    // One to four edits per call; each picks a random offset and then one of five kinds of damage.
    const int edits = 1 + int(random() % 4);
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const qsizetype at = qsizetype(random() % quint32(bytes.size()));
        switch (random() % 5) {
        case 0: bytes[at] = char(random()); break;
        case 1: bytes[at] = char(bytes[at] ^ (1 << (random() % 8))); break;
        case 2: bytes.insert(at, char(random())); break;
        // Removes one to eight bytes, which shifts every later field.
        case 3: bytes.remove(at, 1 + qsizetype(random() % 8)); break;
        default: {
            const qint32 v = extremes[random() % std::size(extremes)];
            // Stops at the end of the array, so an edit near the end writes fewer than four bytes.
            for (int i = 0; i < 4 && at + i < bytes.size(); ++i)
                bytes[at + i] = char(v >> (8 * i));
        }
        }
    }
    return bytes;
}

TEST(SceneTemplateDamage, EveryTruncationOfTheStreamsIsAStreamError)
{
    const QByteArray bytes = validTemplate();
    const qsizetype streamsEnd = trailerStart(bytes);
    // The template must have a non-empty trailer, or the else branch below never runs.
    ASSERT_LT(streamsEnd, bytes.size());
    const int names = int(SceneTemplateFile::parse(bytes).zOrder.size());
    Loader loader;
    // n stops at size - 1, so every tested array is a proper prefix of the file.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        const QByteArray cut = bytes.left(n);
        if (n < streamsEnd) {
            EXPECT_THROW(SceneTemplateFile::parse(cut), StreamError) << "cut at " << n;
            // A prefix ending inside any stream must fail both in parse and in load.
            EXPECT_TRUE(loader.load(cut).has_value()) << "cut at " << n;
        } else {
            // Inside the trailer: the names so far, the last one perhaps cut short.
            EXPECT_LE(SceneTemplateFile::parse(cut).zOrder.size(), names) << "cut at " << n;
            // Cuts after the last stream still load, since the trailer only lists names to raise.
            EXPECT_FALSE(loader.load(cut).has_value()) << "cut at " << n;
        }
    }
}

TEST(SceneTemplateDamage, MutatedTemplatesGiveOnlyStreamErrors)
{
    const QByteArray bytes = validTemplate();
    std::mt19937 random(20240611);
    int parseErrors = 0, loadErrors = 0;
    Loader loader;
    // A fixed seed gives the same 20000 mutants on every run, so a failing iteration number can be
    // reproduced.
    for (int i = 0; i < 20000; ++i) {
        const QByteArray damaged = mutate(bytes, random);
        try {
            SceneTemplateFile::parse(damaged);
        } catch (const StreamError&) {
            ++parseErrors;
        } catch (const std::exception& e) {
            // Anything other than StreamError escaping parse ends the test with the iteration
            // number.
            FAIL() << "iteration " << i << ": " << e.what();
        }
        if (i % 4 == 0) {   // fewer through real widgets: each load builds controls
            try {
                loadErrors += loader.load(damaged).has_value();
            } catch (const std::exception& e) {
                FAIL() << "iteration " << i << ": " << e.what();
            }
        }
    }
    // Most mutations must be caught, or the loop did not reach the checks.
    EXPECT_GT(parseErrors, 10000);
    // Loads run on every fourth iteration, 5000 in all, so the floor is half of them.
    EXPECT_GT(loadErrors, 2500);
}

TEST(SceneTemplateDamage, TemplatesThatDoNotFitTheSceneAreRefused)
{
    const QByteArray valid = validTemplate();
    // Replaces the first occurrence of from; each replacement below keeps the original length, so
    // the length prefixes and all later offsets stay valid and only the class check can fail.
    const auto replaced = [&](const QByteArray& from, const QByteArray& to) {
        QByteArray b = valid;
        const qsizetype at = b.indexOf(from);
        EXPECT_GE(at, 0) << from.constData();
        return b.replace(at, from.size(), to);
    };
    // The first element's stream with a child: elements are read without a registry.
    QByteArray withChild;
    {
        // Only the first element stream is read, given a child node and written back; the
        // remaining bytes are appended from where the reader stopped, so the rest of the file is
        // unchanged.
        ComponentReader reader(valid);
        ComponentNode first = reader.readComponent();
        first.children.push_back({0, 0, "TALabel", "Stray", {}, {}});
        ComponentWriter::write(first, withChild);
        withChild += valid.mid(reader.position());
    }
    const struct {
        const char* what;
        QByteArray bytes;
        Code code;
    } cases[] = {
        {"element of another class", replaced("\x07TBLabel\x0ALabelTitle", "\x07TBImage\x0ALabelTitle"),
         Code::ClassMismatch},
        {"unregistered child class", replaced("\x07TALabel\x09MainTitle", "\x07TMemo_1\x09MainTitle"),
         Code::UnknownClass},
        {"child in an element stream", withChild, Code::UnknownClass},
        {"panel of another class", replaced("\x06TPanel", "\x06TPanez"), Code::ClassMismatch},
        {"no panel stream", valid.left(valid.indexOf("TPF0\x06TPanel")), Code::BadSignature},
        {"empty file", QByteArray(), Code::BadSignature},
    };
    // A new Loader per case gives each case a fresh scene and file.
    for (const auto& c : cases) {
        Loader loader;
        EXPECT_EQ(loader.load(c.bytes), c.code) << c.what;
    }
}

TEST(SceneTemplateDamage, MissingFileIsAFileErrorNamingIt)
{
    QTemporaryDir dir;
    SceneRegistry classes;
    TestScene scene;
    // The name does not exist inside the new temporary directory.
    const QString path = dir.filePath(QStringLiteral("没有的模板"));
    try {
        SceneTemplateFile::load(path, scene.builtins, scene.panel.get(), classes.registry);
        ADD_FAILURE() << "a missing file loaded";
    } catch (const FileError& e) {
        // The message must start with the fixed prefix and contain the file name, so the user
        // learns which file could not be read.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("无法读取文件“"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("没有的模板"))) << e.what();
    }
}

} // namespace
