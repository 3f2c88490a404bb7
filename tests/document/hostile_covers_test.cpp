#include "document/cover_files_fixture.h"

#include "archive/zip_engine.h"
#include "document/legacy_cover.h"
#include "document/settings_file.h"

#include <sys/stat.h>

#include <tuple>

using namespace fixtures;

namespace {

// Covers made to reach the user's files, to hang or exhaust the program, or to pass a
// damaged copy off as a good one.
class HostileCovers : public CoverFiles {
protected:
    // An archive of large members, packed by the program's own engine.
    bool packed(const QString& archive, const QList<Member>& members)
    {
        QStringList files;
        for (const Member& m : members) {
            files << path("parts/" + m.name);
            if (!QDir().mkpath(path("parts")) || !writeFile(files.back(), m.data))
                return false;
        }
        const bool ok = CompressArrayFiles(files, archive, 1) == zipcode::Ok;
        QDir(path("parts")).removeRecursively();
        return ok;
    }
    QString makeFifo(const QString& name)
    {
        EXPECT_EQ(mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0);
        return path(name);
    }
};

// Full paths inside an archive, whatever they name, are missing pictures: never read, never packed.
TEST_F(HostileCovers, AnArchiveNamesNoFileButItsOwnMembers)
{
    const QString photo = makePicture(QStringLiteral("private/photo.png"), Qt::red);
    const QString fifo = makeFifo(QStringLiteral("fifo"));
    const QString settings = "[LastCover]\r\nBackPicture=" + photo + "\r\nFrontPicture=/proc/self/environ\r\n"
                             "FrontPicture1=" + fifo + "\r\nLastPath=" + photo + "\r\n";
    ASSERT_TRUE(pythonZip(path("h.vrz"), {{"vorn.ini", settings.toUtf8()}, {"h.vrz.txt", "// ~contents~=\r\nx\r\n"}}));
    ASSERT_TRUE(OpenSub(m_ctx, path("h.vrz")));
    EXPECT_TRUE(m_dialogs.shown.empty()) << m_dialogs.texts().join('|').toStdString();
    for (const CoverPicture* picture : {&m_doc.BackPicture, &m_doc.FrontPicture, &m_doc.FrontPicture1})
        EXPECT_TRUE(picture->image.isNull()) << picture->ref.toStdString();
    EXPECT_EQ((QStringList{m_doc.BackPicture.ref, m_doc.FrontPicture.ref, m_doc.FrontPicture1.ref}),
              (QStringList{photo, "/proc/self/environ", fifo}));

    ASSERT_TRUE(SaveCoverToFile(m_ctx, path("out.vrz")));
    EXPECT_EQ(membersOf(path("out.vrz")), (QStringList{"vorn.ini", "out.vrz.txt", kPreviewFileName}));
    // The references stay as written, as a missing picture's do.
    const QByteArray ini = memberOf(path("out.vrz"), QStringLiteral("vorn.ini"));
    EXPECT_TRUE(ini.contains("BackPicture=" + photo.toUtf8() + "\r\n") && ini.contains("FrontPicture1=" + fifo.toUtf8()));
}

// An export copies the pictures out beside the settings: only those a saved cover could
// carry, never a file a hostile cover only named. An import takes full paths.
TEST_F(HostileCovers, LegacySetsCarryOnlyPictures)
{
    const QString photo = makePicture(QStringLiteral("private/photo.png"), Qt::red);
    ASSERT_TRUE(pythonZip(path("h.vrz"), {{"vorn.ini", ("[LastCover]\r\nBackPicture=" + photo + "\r\n").toUtf8()},
                                          {"h.vrz.txt", "// ~contents~=\r\nx\r\n"}}));
    ASSERT_TRUE(OpenSub(m_ctx, path("h.vrz")));
    ASSERT_TRUE(QDir().mkpath(path("export")) && ExportLegacyFile(m_ctx, path("export/set.vrc")));
    EXPECT_EQ(entriesBelow(path("export")), (QStringList{"set.vrc", "set.vrc.txt"}));

    ASSERT_TRUE(writeFile(path("export/set.vrc"), ("[LastCover]\r\nBackPicture=" + photo + "\r\n").toUtf8()));
    EXPECT_TRUE(ImportLegacyFile(m_ctx, path("export/set.vrc")));
    EXPECT_EQ(m_doc.BackPicture.image.toImage().pixelColor(1, 1), QColor(Qt::red));
}

// The legacy form names pictures by full path; only regular files that decode are read,
// and only those are packed into the cover saved afterwards.
TEST_F(HostileCovers, ALegacyFileMayNameFullPathsButOnlyPicturesAreRead)
{
    const QString photo = makePicture(QStringLiteral("elsewhere/photo.png"), Qt::red);
    const QString beside = makePicture(QStringLiteral("legacy/beside.png"), Qt::blue);
    ASSERT_TRUE(writeFile(path("elsewhere/id_rsa"), "-----BEGIN PRIVATE KEY-----"));
    const QString fifo = makeFifo(QStringLiteral("elsewhere/fifo"));
    const QString cases[][3] = {
        // The three picture keys and LastPath; the back picture each leaves.
        {"BackPicture=" + path("elsewhere/id_rsa"), "LastPath=" + photo, photo},
        {"BackPicture=" + photo, "LastPath=/proc/self/environ", photo},
        {"BackPicture={beside.png}", "LastPath=" + fifo, beside},
        {"BackPicture=" + fifo, "LastPath=" + path("elsewhere"), fifo},
    };
    for (const auto& [back, lastPath, kept] : cases) {
        const QString vrc = path("legacy/cover.vrc");
        ASSERT_TRUE(writeFile(vrc, ("[LastCover]\r\n" + back + "\r\nFrontPicture=/proc/self/environ\r\nFrontPicture1="
                                    + path("elsewhere/id_rsa") + "\r\n" + lastPath + "\r\n").toUtf8()));
        m_doc = CoverDocument();
        m_dialogs.shown.clear();
        EXPECT_FALSE(LoadIniFile(m_doc, vrc, false, m_ctx.fontList, {}, ReferenceSource::LegacyFile));
        EXPECT_EQ(m_doc.BackPicture.ref, kept) << back.toStdString();
        EXPECT_EQ(m_doc.BackPicture.image.isNull(), kept == fifo) << back.toStdString();
        EXPECT_TRUE(m_doc.FrontPicture.image.isNull() && m_doc.FrontPicture1.image.isNull());
        ASSERT_EQ(m_dialogs.shown.size(), 1u);
        EXPECT_TRUE(m_dialogs.shown[0].text.contains("/proc/self/environ: Not a regular file"))
            << m_dialogs.shown[0].text.toStdString();

        ASSERT_TRUE(SaveCoverToFile(m_ctx, path("out.vrz")));
        QStringList members{"vorn.ini", "out.vrz.txt", QFileInfo(kept).fileName(), kPreviewFileName};
        if (kept == fifo)
            members.removeAt(2);
        EXPECT_EQ(membersOf(path("out.vrz")), members);
    }
}

// What could be read opens, unsaved, with the reason; saving is then the user's choice.
TEST_F(HostileCovers, ADamagedCoverOpensWhatCanBeReadAndStaysUnsaved)
{
    const QByteArray settings = "[LastCover]\r\nText=\"kept\"\r\n";
    const QByteArray texts = "// ~contents~=\r\nkept\r\n";
    ASSERT_TRUE(pythonZip(path("good.vrz"), {{"vorn.ini", QByteArray(settings).replace("kept", "spoilt")}, {"t.txt", texts}}));
    QByteArray damaged = readFile(path("good.vrz"));
    damaged[damaged.indexOf("vorn.ini") + 8 + 3] ^= 0x55; // inside the settings' compressed bytes
    ASSERT_TRUE(writeFile(path("damaged.vrz"), damaged));
    ASSERT_TRUE(packed(path("long-text.vrz"), {{"vorn.ini", settings}, {"t.txt", QByteArray(16 * 1024 * 1024 + 1, 'a')}}));
    ASSERT_TRUE(packed(path("long-settings.vrz"), {{"vorn.ini", settings + QByteArray(1024 * 1024, ';')}, {"t.txt", texts}}));
    // The archive, its members and a part of the reason.
    const std::tuple<const char*, QList<Member>, const char*> cases[] = {
        {"damaged.vrz", {}, "vorn.ini: The archive is damaged"},
        {"link.vrz", {{"vorn.ini", settings}, {"t.txt", texts}, {"p.png", "/etc/passwd", true}}, "p.png: a link"},
        {"long-text.vrz", {}, "texts"},
        {"long-settings.vrz", {}, "vorn.ini"},
        {"bad-value.vrz", {{"vorn.ini", settings + "ForeColor=abc\r\n"}, {"t.txt", texts}}, "vorn.ini"},
        {"no-settings.vrz", {{"t.txt", texts}}, "vorn.ini: missing"},
    };
    for (const auto& [file, members, reason] : cases) {
        ASSERT_TRUE(members.isEmpty() || pythonZip(path(file), members));
        m_doc = CoverDocument();
        m_dialogs.shown.clear();
        const OpenResult opened = OpenSub(m_ctx, path(file));
        EXPECT_EQ(opened.status, OpenResult::Incomplete) << file;
        EXPECT_TRUE(opened.reason.contains(reason)) << opened.reason.toStdString();
        EXPECT_FALSE(m_dialogs.shown.empty()) << file;
        EXPECT_TRUE(!m_doc.saved && m_doc.currentFile == path(file)) << file;
        // Whatever was whole is there.
        EXPECT_TRUE(m_doc.Text == "kept" || m_doc.Contents == "kept") << file;
        EXPECT_NE(m_doc.Text, QStringLiteral("spoilt"));
    }
}

// Nothing of these is a cover; the document and the working folder stay as they were.
TEST_F(HostileCovers, AnArchiveWithNothingOrTooMuchInItIsNoCover)
{
    QList<Member> many;
    for (int i = 0; i <= kMaxArchiveFiles; ++i)
        many << Member{QString::number(i), ""};
    ASSERT_TRUE(pythonZip(path("many.vrz"), many));
    ASSERT_TRUE(pythonZip(path("links.vrz"), {{"vorn.ini", "/etc/passwd", true}}));
    ASSERT_TRUE(writeFile(path("end.vrz"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')));
    m_doc.Text = QStringLiteral("current");
    const QStringList before = entriesBelow(m_work);
    for (const auto& [file, code] : {std::pair("many.vrz", zipcode::TooManyFiles), std::pair("links.vrz", zipcode::NoMatch),
                                     std::pair("end.vrz", zipcode::NoMatch)}) {
        m_dialogs.shown.clear();
        EXPECT_EQ(OpenSub(m_ctx, path(file)).status, OpenResult::NotOpened) << file;
        EXPECT_TRUE(m_dialogs.texts().back().endsWith(msg(29) + QString::number(code))) << file;
        EXPECT_EQ(m_doc.Text, QStringLiteral("current"));
        EXPECT_EQ(entriesBelow(m_work), before) << file;
    }
}

// A member hidden in a folder never takes the place of the one a listing shows.
TEST_F(HostileCovers, OfMembersWithOneNameTheOneWithoutFoldersWins)
{
    const QByteArray texts = "// ~contents~=\r\nx\r\n";
    const QList<Member> orders[] = {
        {{"a/vorn.ini", "[LastCover]\r\nText=\"hidden\"\r\n"}, {"vorn.ini", "[LastCover]\r\nText=\"shown\"\r\n"}, {"t.txt", texts}},
        {{"vorn.ini", "[LastCover]\r\nText=\"shown\"\r\n"}, {"a/vorn.ini", "[LastCover]\r\nText=\"hidden\"\r\n"}, {"t.txt", texts}},
        {{"x/vorn.ini", "[LastCover]\r\nText=\"shown\"\r\n"}, {"a/vorn.ini", "[LastCover]\r\nText=\"hidden\"\r\n"}, {"t.txt", texts}},
    };
    for (const QList<Member>& members : orders) {
        ASSERT_TRUE(pythonZip(path("dup.vrz"), members));
        m_dialogs.shown.clear();
        EXPECT_EQ(OpenSub(m_ctx, path("dup.vrz")).status, OpenResult::Opened);
        EXPECT_EQ(m_doc.Text, QStringLiteral("shown"));
        EXPECT_TRUE(m_doc.saved);
        ASSERT_EQ(m_dialogs.shown.size(), 1u);
        EXPECT_TRUE(m_dialogs.shown[0].text.contains("a/vorn.ini")) << m_dialogs.shown[0].text.toStdString();
    }
}

} // namespace
