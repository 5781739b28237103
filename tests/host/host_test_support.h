// What the workbench's tests share: controls from the module built here, a scratch folder, and
// files read whole.
#pragma once

#include "host/control_source.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zrkhost::test {

// The controls of the module this build made (never one the registry may name).
inline const ControlSource& Controls() {
    static const ControlSource source = [] {
        std::string error;
        std::optional<ControlSource> located = ControlSource::Locate(ZRK_MODULE_PATH, "", error);
        if (!located)
            throw std::runtime_error(error);
        return *located;
    }();
    return source;
}

class ScratchFolder {
public:
    std::string Path(const std::string& name) const {
        return QDir(m_dir.path()).filePath(QString::fromStdString(name)).toStdString();
    }
    QString Root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

inline void WriteBytes(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A 16-bit cell of the image, most significant byte first.
inline uint32_t Cell16(const std::vector<uint8_t>& image, size_t offset, size_t index) {
    return uint32_t(image.at(offset + 2 * index)) << 8 | image.at(offset + 2 * index + 1);
}

} // namespace zrkhost::test
