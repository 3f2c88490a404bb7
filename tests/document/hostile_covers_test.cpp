#include "document/cover_files_fixture.h"

#include "document/settings_file.h"

#include <sys/stat.h>

using namespace fixtures;

namespace {

// Covers made to reach the user's files, to hang or exhaust the program, or to pass a
// damaged copy off as a good one.
class HostileCovers : public CoverFiles {
protected:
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

} // namespace
