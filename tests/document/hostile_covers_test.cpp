#include "document/cover_files_fixture.h"

#include "archive/zip_engine.h"
#include "document/legacy_cover.h"
#include "document/settings_file.h"

#include <sys/stat.h>

using namespace fixtures;

namespace {

// Covers made to reach the user's files, or to pass a damaged copy off as a good one.
class HostileCovers : public CoverFiles {
protected:
    QString fifo(const QString& name)
    {
        EXPECT_EQ(mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0);
        return path(name);
    }
    QString settings(const QString& lines) const { return "[LastCover]\r\n" + lines + "\r\n"; }
};

// Full paths inside an archive, whatever they name, are missing pictures: never read,
// never packed, kept as written. A legacy set may name full paths, but only pictures are
// read from them, and an export copies out only what a saved cover could carry.
TEST_F(HostileCovers, PicturesComeOnlyFromWhereTheyBelong)
{
    const QString photo = makePicture(QStringLiteral("private/photo.png"), Qt::red);
    const QString pipe = fifo(QStringLiteral("fifo"));
    ASSERT_TRUE(writeFile(path("private/id_rsa"), "-----BEGIN PRIVATE KEY-----"));
    const QString refs = "BackPicture=" + photo + "\r\nFrontPicture=/proc/self/environ\r\nFrontPicture1=" + pipe;
    ASSERT_TRUE(pythonZip(path("h.vrz"), {{"vorn.ini", settings(refs + "\r\nLastPath=" + photo).toUtf8()},
                                          {"h.vrz.txt", "// ~contents~=\r\nx\r\n"}}));
    ASSERT_TRUE(OpenSub(m_ctx, path("h.vrz")));
    EXPECT_TRUE(m_dialogs.shown.empty()) << m_dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(m_doc.BackPicture.image.isNull() && m_doc.FrontPicture.image.isNull() && m_doc.FrontPicture1.image.isNull());
    ASSERT_TRUE(SaveCoverToFile(m_ctx, path("out.vrz")) && ExportLegacyFile(m_ctx, path("set.vrc")));
    EXPECT_EQ(membersOf(path("out.vrz")), (QStringList{"vorn.ini", "out.vrz.txt", kPreviewFileName}));
    for (const QString& ref : refs.split("\r\n"))
        EXPECT_TRUE(memberOf(path("out.vrz"), QStringLiteral("vorn.ini")).contains(ref.toUtf8() + "\r\n")) << ref.toStdString();
    EXPECT_FALSE(QFile::exists(path("photo.png")));

    // The legacy set: each back picture and LastPath, and the back picture it leaves.
    const QString cases[][3] = {{path("private/id_rsa"), photo, photo},
                                {photo, "/proc/self/environ", photo},
                                {pipe, path("private"), pipe}};
    for (const auto& [back, lastPath, kept] : cases) {
        ASSERT_TRUE(writeFile(path("set.vrc"), settings("BackPicture=" + back + "\r\nFrontPicture=/proc/self/environ\r\n"
                                                        "FrontPicture1=" + pipe + "\r\nLastPath=" + lastPath).toUtf8()));
        m_dialogs.shown.clear();
        EXPECT_FALSE(ImportLegacyFile(m_ctx, path("set.vrc")));
        EXPECT_TRUE(m_doc.BackPicture.ref == kept && m_doc.BackPicture.image.isNull() == (kept == pipe)) << back.toStdString();
        EXPECT_TRUE(m_dialogs.texts().join('|').contains(pipe + ": Not a regular file"));
        ASSERT_TRUE(SaveCoverToFile(m_ctx, path("out.vrz")));
        EXPECT_EQ(membersOf(path("out.vrz")).contains("photo.png"), kept == photo) << back.toStdString();
        EXPECT_FALSE(membersOf(path("out.vrz")).contains("id_rsa"));
    }
}

// What could be read opens, unsaved, with the reason; saving is then the user's choice.
TEST_F(HostileCovers, ADamagedCoverOpensWhatCanBeReadAndStaysUnsaved)
{
    const QByteArray ini = settings(QStringLiteral("Text=\"kept\"")).toUtf8();
    const QByteArray texts = "// ~contents~=\r\nkept\r\n";
    ASSERT_TRUE(pythonZip(path("damaged.vrz"), {{"vorn.ini", ini}, {"t.txt", texts}}));
    QByteArray damaged = readFile(path("damaged.vrz"));
    damaged[damaged.indexOf("vorn.ini") + 11] ^= 0x55; // inside the settings' compressed bytes
    ASSERT_TRUE(writeFile(path("damaged.vrz"), damaged));
    // Members too large for python's command line are packed by the program's engine.
    ASSERT_TRUE(writeFile(path("vorn.ini"), ini + QByteArray(1024 * 1024, ';')) && writeFile(path("big.txt"), texts)
                && CompressArrayFiles({path("vorn.ini"), path("big.txt")}, path("long-settings.vrz"), 1) == 0);
    ASSERT_TRUE(writeFile(path("vorn.ini"), ini) && writeFile(path("big.txt"), QByteArray(16 * 1024 * 1024 + 1, 'a'))
                && CompressArrayFiles({path("vorn.ini"), path("big.txt")}, path("long-texts.vrz"), 1) == 0);
    // The archive, its members and a part of the reason.
    const std::tuple<const char*, QList<Member>, const char*> cases[] = {
        {"damaged.vrz", {}, "vorn.ini: The archive is damaged"},
        {"link.vrz", {{"vorn.ini", ini}, {"t.txt", texts}, {"p.png", "/etc/passwd", true}}, "p.png: a link"},
        {"long-texts.vrz", {}, "texts"},
        {"long-settings.vrz", {}, "vorn.ini"},
        {"bad-value.vrz", {{"vorn.ini", ini + "ForeColor=abc\r\n"}, {"t.txt", texts}}, "vorn.ini"},
        {"no-settings.vrz", {{"t.txt", texts}}, "vorn.ini: missing"},
    };
    for (const auto& [file, members, reason] : cases) {
        ASSERT_TRUE(members.isEmpty() || pythonZip(path(file), members));
        m_doc = CoverDocument();
        m_dialogs.shown.clear();
        const OpenResult opened = OpenSub(m_ctx, path(file));
        EXPECT_TRUE(opened.status == OpenResult::Incomplete && opened.reason.contains(reason)) << opened.reason.toStdString();
        EXPECT_TRUE(!m_dialogs.shown.empty() && !m_doc.saved && m_doc.currentFile == path(file)) << file;
        EXPECT_TRUE(m_doc.Text == "kept" || m_doc.Contents == "kept") << file; // whatever was whole is there
    }
}

// A member hidden in a folder never takes the place of the one a listing shows.
TEST_F(HostileCovers, OfMembersWithOneNameTheOneWithoutFoldersWins)
{
    const Member shown{"vorn.ini", "[LastCover]\r\nText=\"shown\"\r\n"};
    const Member hidden{"a/vorn.ini", "[LastCover]\r\nText=\"hidden\"\r\n"};
    const Member texts{"t.txt", "// ~contents~=\r\nx\r\n"};
    for (const QList<Member>& members : {QList<Member>{hidden, shown, texts}, QList<Member>{shown, hidden, texts},
                                         QList<Member>{{"x/vorn.ini", shown.data}, hidden, texts}}) {
        ASSERT_TRUE(pythonZip(path("dup.vrz"), members));
        m_dialogs.shown.clear();
        EXPECT_EQ(OpenSub(m_ctx, path("dup.vrz")).status, OpenResult::Opened);
        EXPECT_TRUE(m_doc.Text == "shown" && m_doc.saved);
        EXPECT_TRUE(m_dialogs.texts().size() == 1 && m_dialogs.texts()[0].contains("a/vorn.ini"));
    }
}

} // namespace
