// The file a PDF, HP-GL/2 or text job writes, as a QIODevice that keeps the
// system's reason when a write fails, so that a full disk becomes
// SP_OUTOFDISK rather than a silently short file.
#pragma once

#include "platform/win16.h"

#include <QIODevice>
#include <string>

namespace platform::print {

class OutputFile : public QIODevice {
public:
    explicit OutputFile(std::string path) : m_path(std::move(path)) {}
    ~OutputFile() override;

    // Makes the new file beside the one it replaces; SP_ code or 1.
    int Open();
    // 1 while every write went through, else the SP_ code of the first failure.
    int Result() const { return m_error; }
    // Closes and, unless `discard` or a write failed, puts the new file in
    // the place of the old one; otherwise the old file stays as it was.
    int Finish(bool discard);
    const std::string& Path() const { return m_path; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;
    bool isSequential() const override { return true; }

private:
    std::string m_path;
    int m_fd = -1;
    int m_error = 1;
};

// The SP_ code of a failed system call's errno.
int SpoolCodeForErrno(int error);

// The file of a port, as this system names it: "FILE:" asks for a file name
// in a save dialog (empty: the user cancelled); any other port is the
// program's name of the file, with "~/" for the home folder.
std::string OutputPathForPort(const std::string& port, const std::string& documentName, const char* suffix);

}  // namespace platform::print
