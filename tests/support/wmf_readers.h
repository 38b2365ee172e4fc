// Other programs that read Windows metafiles, run on a placeable .wmf file:
// libwmf (wmf2gd), Inkscape and LibreOffice, each rendering it to PNG. A
// reader that is not installed is reported as not found.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

struct WmfReaderResult {
    std::string name;
    bool found = false;
    QImage image;       // null when the reader failed
    std::string error;  // what it said when it failed
};

namespace wmf_readers_detail {

inline QImage Run(const QString& program, const QStringList& args, const QString& output, std::string& error,
                  const QStringList& env = {}) {
    QProcess process;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const QString& kv : env) e.insert(kv.section('=', 0, 0), kv.section('=', 1));
    process.setProcessEnvironment(e);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForFinished(90000)) {
        process.kill();
        error = "timed out";
        return {};
    }
    QImage image(output);
    if (image.isNull()) error = "exit " + std::to_string(process.exitCode()) + ": " + process.readAll().toStdString();
    return image;
}

}  // namespace wmf_readers_detail

inline std::vector<WmfReaderResult> RenderWithWmfReaders(const QString& wmfPath, const QString& outDir) {
    using wmf_readers_detail::Run;
    std::vector<WmfReaderResult> results;
    const QString base = QDir(outDir).filePath(QFileInfo(wmfPath).completeBaseName());
    {
        WmfReaderResult r;
        r.name = "libwmf (wmf2gd)";
        const QString exe = QStandardPaths::findExecutable("wmf2gd");
        r.found = !exe.isEmpty();
        if (r.found)
            r.image = Run(exe, {"-t", "png", "-o", base + "-libwmf.png", wmfPath}, base + "-libwmf.png", r.error);
        results.push_back(r);
    }
    {
        WmfReaderResult r;
        r.name = "Inkscape";
        const QString exe = QStandardPaths::findExecutable("inkscape");
        r.found = !exe.isEmpty();
        QTemporaryDir home;
        if (r.found)
            r.image = Run(exe, {"--export-type=png", "--export-filename=" + base + "-inkscape.png", wmfPath},
                          base + "-inkscape.png", r.error, {"HOME=" + home.path()});
        results.push_back(r);
    }
    {
        WmfReaderResult r;
        r.name = "LibreOffice";
        const QString exe = QStandardPaths::findExecutable("soffice");
        r.found = !exe.isEmpty();
        QTemporaryDir profile, out;
        if (r.found) {
            // A profile of its own, so that a running LibreOffice is not asked.
            const QString png = QDir(out.path()).filePath(QFileInfo(wmfPath).completeBaseName() + ".png");
            r.image = Run(exe,
                          {"-env:UserInstallation=file://" + profile.path(), "--headless", "--convert-to", "png",
                           "--outdir", out.path(), wmfPath},
                          png, r.error, {"HOME=" + profile.path()});
            if (!r.image.isNull()) r.image.save(base + "-libreoffice.png");
        }
        results.push_back(r);
    }
    return results;
}
