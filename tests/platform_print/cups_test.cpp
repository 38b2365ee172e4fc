// Printing to a CUPS queue of a cupsd of our own: its configuration in a
// temporary folder, a raw queue whose device writes each job to a file.
#include "print_support.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <chrono>
#include <csignal>

namespace {

using namespace printtest;

// Runs a private print server under a temporary root and prints to it through the platform's CUPS
// device, so the tests can look at the very bytes the queue handed on. Start() writes the
// configuration, launches the server, waits for its socket and adds one queue; if it returns a
// reason, the test skips. The test then points CUPS_SERVER at that socket before it asks for a
// printer DC. A document goes from the HDC to the queue and on to the backend script, which leaves
// it at Output(). The temporary folder is declared before the server, so the server stops before
// its folder is deleted.
class OwnCupsd {
public:
    explicit OwnCupsd(const QString& root) : m_root(root) {}
    ~OwnCupsd() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            // A normal stop gets ten seconds before the kill. The wait after it lets a killed
            // process be reaped before QProcess is destroyed.
            if (!m_process.waitForFinished(10000)) m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QString Socket() const { return m_root + "/cups.sock"; }
    QString Output() const { return m_root + "/out/job.out"; }

    // Empty on success, else why it could not start.
    std::string Start() {
        // Given explicit folders, findExecutable searches only those and not PATH, which often
        // lacks the sbin folders for ordinary users.
        const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/usr/local/sbin"});
        if (cupsd.isEmpty()) return "cupsd is not installed";
        if (QStandardPaths::findExecutable("lpadmin").isEmpty()) return "lpadmin is not installed";
        // Write() and the links below create no folders, so these come first. mkpath also makes
        // parents: "bin/backend" gives the "bin" that the links go into.
        for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log", "out", "ppd", "bin/backend"})
            QDir(m_root).mkpath(sub);
        // The server's programs, with a backend of our own that copies each
        // job to the file its device URI names (no filters are installed).
        QFile::link("/usr/lib/cups/daemon", m_root + "/bin/daemon");
        QFile::link("/usr/lib/cups/notifier", m_root + "/bin/notifier");
        // CUPS runs a backend without arguments to list its devices; for a job the sixth argument,
        // if present, is the file to print, otherwise the data comes on standard input. For
        // "orvanefile:/tmp/r/out/job.out" the prefix is cut off and "/tmp/r/out/job.out" remains.
        // The job is written to a ".part" file and renamed, so a reader polling Output() never
        // meets a half-written job, and mode 644 lets the test read a file another user owns.
        Write("bin/backend/orvanefile",
              "#!/bin/sh\n"
              "if [ $# -eq 0 ]; then echo 'direct orvanefile \"Unknown\" \"Orvane test file\"'; exit 0; fi\n"
              "out=\"${DEVICE_URI#orvanefile:}\"\n"
              "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
              "chmod 644 \"$out.part\" && mv \"$out.part\" \"$out\"\n");
        ::chmod((m_root + "/bin/backend/orvanefile").toLocal8Bit().constData(), 0755);
        // The backends run as an unprivileged user: they must reach the output folder.
        ::chmod(m_root.toLocal8Bit().constData(), 0755);
        ::chmod((m_root + "/out").toLocal8Bit().constData(), 0777);
        ::chmod((m_root + "/spool").toLocal8Bit().constData(), 0777);
        ::chmod((m_root + "/spool/tmp").toLocal8Bit().constData(), 01777);
        // The socket is the only address listened on. With no authentication and an open policy,
        // lpadmin can add and remove the queue without asking for a password.
        Write("cupsd.conf", "Listen " + Socket() +
                                "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        // Spool, cache, state and logs all lie under the root, apart from those of a server the
        // machine may already run. ServerBin must name the folder that holds the backend script.
        Write("cups-files.conf", "ServerBin " + m_root + "/bin\nServerRoot " + m_root + "\nRequestRoot " + m_root +
                                     "/spool\nTempDir " + m_root + "/spool/tmp\nCacheDir " + m_root +
                                     "/cache\nStateDir " + m_root + "/state\nErrorLog " + m_root +
                                     "/log/error_log\nAccessLog " + m_root + "/log/access_log\nPageLog " + m_root +
                                     "/log/page_log\n");
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // With -f the server stays in the foreground as our child, so state() tells whether it
        // still runs and the destructor can stop it.
        m_process.start(cupsd, {"-f", "-c", m_root + "/cupsd.conf", "-s", m_root + "/cups-files.conf"});
        if (!m_process.waitForStarted(10000)) return "cupsd did not start";
        // The socket file is the sign that the server listens. 200 rounds of 50 ms give it about
        // ten seconds, and a server that ends early is reported at once with its output and log.
        for (int i = 0; i < 200 && !QFileInfo::exists(Socket()); ++i) {
            if (m_process.state() == QProcess::NotRunning)
                return "cupsd ended: " + m_process.readAll().toStdString() + ReadAll(Log());
            QThread::msleep(50);
        }
        if (!QFileInfo::exists(Socket())) return "cupsd made no socket: " + ReadAll(Log());
        QProcess lpadmin;
        lpadmin.setProcessChannelMode(QProcess::MergedChannels);
        // The place of -E matters: after -p it enables the queue and lets it accept jobs, before
        // it would ask for encryption. The raw model passes the document on unfiltered.
        lpadmin.start("lpadmin",
                      {"-h", Socket(), "-p", "orvane_test", "-E", "-v", "orvanefile:" + Output(), "-m", "raw"});
        lpadmin.waitForFinished(30000);
        if (lpadmin.exitCode() != 0) return "lpadmin failed: " + lpadmin.readAll().toStdString();
        return "";
    }

    std::string Log() const { return (m_root + "/log/error_log").toStdString(); }

    // execute() gives a negative value if lpadmin crashes or cannot be started, so that counts as
    // a failure as well.
    bool RemoveQueue() { return QProcess::execute("lpadmin", {"-h", Socket(), "-x", "orvane_test"}) == 0; }

private:
    void Write(const char* name, const QString& text) {
        QFile f(m_root + "/" + name);
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
    }

    QString m_root;
    QProcess m_process;
};

using CupsQueue = PrintTest;

TEST_F(CupsQueue, TwoPagesReachTheQueuesDevice) {
    // A root directly under /tmp keeps the socket's path short; a Unix socket address holds only
    // about a hundred bytes.
    QTemporaryDir root("/tmp/orvane-cups-XXXXXX");
    ASSERT_TRUE(root.isValid());
    OwnCupsd cupsd(root.path());
    if (std::string why = cupsd.Start(); !why.empty()) GTEST_SKIP() << "no cupsd of our own: " << why;
    // Must come before the profile and the DC are asked for, since the CUPS library takes its
    // server from this variable.
    setenv("CUPS_SERVER", cupsd.Socket().toLocal8Bit().constData(), 1);

    // The generated profile lists the queue as the default printer.
    char device[128];
    // The entry is printer, driver and port, the same three strings that CreateDC gets below in
    // the order driver, printer, port.
    GetProfileString("windows", "device", "", device, sizeof device);
    EXPECT_STREQ(device, "orvane_test,CUPS,CUPS:");

    HDC dc = CreateDC("CUPS", "orvane_test", "CUPS:", nullptr);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_GT(GetDeviceCaps(dc, LOGPIXELSX), 0);
    SetMapMode(dc, MM_LOENGLISH);
    ASSERT_GT(StartDoc(dc, "Orvane - two.cht"), 0);
    HFONT font = Font(30, 0, "DejaVu Serif");
    HGDIOBJ old = SelectObject(dc, font);
    for (const char* text : {"Queue page one", "Queue page two"}) {
        Rectangle(dc, 100, -100, 400, -300);
        Text(dc, 120, -150, text);
        EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 1);
    }
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), 1);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);

    // The raw queue's file device gets the document as it was sent.
    const std::string out = cupsd.Output().toStdString();
    std::string data;
    // The server may still be delivering the job when ENDDOC returns, so the output is polled
    // every 100 ms for up to a minute. "%%EOF" ends a PDF, so finding it means the document
    // arrived to its end.
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         std::chrono::steady_clock::now() < until; QThread::msleep(100)) {
        data = ReadAll(out);
        if (data.find("%%EOF") != std::string::npos) break;
    }
    ASSERT_NE(data.find("%%EOF"), std::string::npos) << "no complete job output; " << ReadAll(cupsd.Log());
    if (HavePoppler()) {
        EXPECT_EQ(PdfPages(out), 2);
        EXPECT_NE(PdfText(out, 2).find("Queue page two"), std::string::npos);
        // The font's name inside a PDF has no spaces, unlike the face name asked for.
        EXPECT_NE(PdfFonts(out).find("DejaVuSerif"), std::string::npos);
    }
}

// A queue removed while the job is drawn cannot take it: ENDDOC says SP_ERROR.
TEST_F(CupsQueue, AQueueThatIsGoneFailsTheDocument) {
    QTemporaryDir root("/tmp/orvane-cups-XXXXXX");
    ASSERT_TRUE(root.isValid());
    OwnCupsd cupsd(root.path());
    if (std::string why = cupsd.Start(); !why.empty()) GTEST_SKIP() << "no cupsd of our own: " << why;
    setenv("CUPS_SERVER", cupsd.Socket().toLocal8Bit().constData(), 1);

    HDC dc = CreateDC("CUPS", "orvane_test", "CUPS:", nullptr);
    ASSERT_NE(dc, 0);
    ASSERT_GT(StartDoc(dc, "doc"), 0);
    Rectangle(dc, 100, 100, 400, 300);
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 1);
    // The queue goes only after the page was accepted, which leaves ENDDOC as the first call that
    // can meet its absence.
    ASSERT_TRUE(cupsd.RemoveQueue());
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
    DeleteDC(dc);
    EXPECT_EQ(CreateDC("CUPS", "orvane_test", "CUPS:", nullptr), 0) << "nor can it be opened again";
}

}  // namespace
