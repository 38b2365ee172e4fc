/*
 * Writes a job's bytes to a file descriptor and turns system errors into spooler codes.
 * OutputPathForPort gives the path, Open creates the file, Qt then passes data to writeData, and
 * Finish syncs, closes and returns the final result. m_error stays 1 until the first failure;
 * after that writes are refused and Finish removes the file.
 */
#include "platform/print/output_file.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFileDialog>
#include <cerrno>

#include "platform/core/codepage.h"
#include "platform/kernel/file_faults.h"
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

// Closes only; removing an incomplete file is left to Finish.
OutputFile::~OutputFile() {
    if (m_fd >= 0) ::close(m_fd);
}

int OutputFile::Open() {
    // The printer's file counts with the program's files for the injected
    // faults: a failing open is a folder that cannot be written.
    if (filefaults::ConsumeFault(filefaults::Operation::Open)) return SpoolCodeForErrno(EACCES);
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_fd < 0) return SpoolCodeForErrno(errno);
    // The base class must be open too, as QIODevice refuses writes on a closed device.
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
    if (m_fd >= 0) {
        if (filefaults::ConsumeFault(filefaults::Operation::Commit) && m_error > 0) m_error = SpoolCodeForErrno(ENOSPC);
        // EINVAL and EROFS mean that the target, such as a pipe or device, cannot be synced, which
        // is no failed print. The m_error tests keep an earlier failure from being overwritten.
        if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS && m_error > 0) m_error = SpoolCodeForErrno(errno);
        if (::close(m_fd) != 0 && m_error > 0) m_error = SpoolCodeForErrno(errno);
        m_fd = -1;
    }
    struct stat st {};
    // A port may name a device node, which must not be unlinked.
    if ((discard || m_error < 0) && ::stat(m_path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(m_path.c_str());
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
        // A slash would be read as a folder, so "a/b" is offered as "a-b.pdf".
        name.replace(QLatin1Char('/'), QLatin1Char('-'));
        dialog.selectFile(name + QLatin1Char('.') + QString::fromLatin1(suffix));
        if (RunSystemDialog(dialog, ActiveOwner()) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
        return dialog.selectedFiles().front().toStdString();
    }
    // Dropping only the tilde keeps the slash that joins the two parts.
    if (port.rfind("~/", 0) == 0) return QDir::homePath().toStdString() + port.substr(1);
    return port;
}

}  // namespace platform::print
