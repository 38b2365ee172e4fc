#include "platform/print/output_file.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <cerrno>

#include "platform/core/codepage.h"
#include "platform/kernel/file_faults.h"
#include "platform/kernel/files.h"
#include "platform/print/system_dialog.h"

namespace platform::print {

int SpoolCodeForErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return SP_OUTOFDISK;
        case ENOMEM: return SP_OUTOFMEMORY;
        default: return SP_ERROR;
    }
}

OutputFile::~OutputFile() {
    if (m_fd >= 0) files::DiscardReplacementAt(m_fd);
}

int OutputFile::Open() {
    // The printer's file counts with the program's files for the injected
    // faults: a failing open is a folder that cannot be written. The file is
    // made as a chart is saved: a new file beside the old one (never through
    // a name planted there), put in its place only when the job is complete.
    // Anything but a regular file (a pipe, a device) is not written.
    if (filefaults::ConsumeFault(filefaults::Operation::Open)) return SpoolCodeForErrno(EACCES);
    int error = 0;
    m_fd = files::CreateReplacementAt(m_path, &error);
    if (m_fd < 0) return SpoolCodeForErrno(error);
    QIODevice::open(QIODevice::WriteOnly);
    return 1;
}

qint64 OutputFile::writeData(const char* data, qint64 length) {
    if (m_fd < 0 || m_error < 0) return -1;
    qint64 done = 0;
    if (filefaults::ConsumeFault(filefaults::Operation::Write)) {
        m_error = SpoolCodeForErrno(ENOSPC);
        return -1;
    }
    // write may take only part of the data, so the rest is offered again. An interrupted call is
    // retried, and a result of 0 counts as a full disk, so the loop cannot spin.
    while (done < length) {
        ssize_t n = ::write(m_fd, data + done, static_cast<size_t>(length - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_error = SpoolCodeForErrno(n < 0 ? errno : ENOSPC);
            return -1;
        }
        done += n;
    }
    return done;
}

int OutputFile::Finish(bool discard) {
    if (isOpen()) QIODevice::close();
    if (m_fd < 0) return m_error;
    const int fd = m_fd;
    m_fd = -1;
    if (filefaults::ConsumeFault(filefaults::Operation::Commit) && m_error > 0) m_error = SpoolCodeForErrno(ENOSPC);
    if (m_error > 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) m_error = SpoolCodeForErrno(errno);
    if (discard || m_error < 0) {
        files::DiscardReplacementAt(fd);
        return m_error;
    }
    if (filefaults::ConsumeFault(filefaults::Operation::Replace) || !files::InstallReplacementAt(fd, m_path)) {
        if (m_error > 0) m_error = SP_ERROR;
        return m_error;
    }
    if (::close(fd) != 0 && m_error > 0) m_error = SpoolCodeForErrno(errno);
    return m_error;
}

std::string OutputPathForPort(const std::string& port, const std::string& documentName, const char* suffix) {
    if (strcasecmp(port.c_str(), "FILE:") == 0) {
        QFileDialog dialog(nullptr, QStringLiteral("Print to File"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QString::fromLatin1(suffix));
        dialog.setNameFilter(QStringLiteral("*.") + QString::fromLatin1(suffix));
        QString name = AnsiToQString(documentName);
        name.replace(QLatin1Char('/'), QLatin1Char('-'));
        dialog.selectFile(name + QLatin1Char('.') + QString::fromLatin1(suffix));
        if (RunSystemDialog(dialog, ActiveOwner()) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
        return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    }
    // The port is the program's text: its name is mapped as the file
    // functions map every name the program gives.
    if (port.rfind("~/", 0) == 0)
        return files::ResolveOnDisk((std::filesystem::path(QFile::encodeName(QDir::homePath()).toStdString()) /
                                     files::FromAnsi(port.substr(2)))
                                        .lexically_normal())
            .string();
    return files::ResolveOnDisk(files::FullPath(port)).string();
}

}  // namespace platform::print
