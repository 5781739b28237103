// Helpers shared by the tokeniser tests: reading tokens back, temporary files, printing.
#pragma once

#include "log/zrk_file_token.h"
#include "log/zrk_file_tokeniser.h"

#include "platform/text_convert.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace zrk {

inline void PrintTo(const CZRKFileToken& token, std::ostream* os) {
    *os << "{kind " << token.kind << ", \"" << platform::Narrow(token.text) << "\" ("
        << token.text.size() << " units), line " << token.line << "}";
}

inline std::vector<CZRKFileToken> ReadTokens(const CZRKFileTokeniser& tokeniser) {
    std::vector<CZRKFileToken> tokens;
    for (const auto& entry : tokeniser.Tokens())
        tokens.push_back(entry.ToToken());
    return tokens;
}

inline std::vector<CZRKFileToken> TokeniseText(std::string_view text, bool keyValueMode = true) {
    CZRKFileTokeniser tokeniser;
    tokeniser.TokeniseBuffer(text, keyValueMode);
    return ReadTokens(tokeniser);
}

// The header of a logging file for a two-axis map whose trim parameter is "LOG|Torque" and
// whose axes are "AXIS|Speed" (horizontal) and "AXIS|Load" (vertical), with one auxiliary
// parameter "ECU|Lambda" (which, as the fourth of three mapping parameters, is dropped).
inline const std::string kTwoAxisLogHeader = "Description = test log\r\n"
                                             "Start Date = 12/01/2000\r\n"
                                             "Start Time = 10:30:00\r\n"
                                             "Mapping Parameters = 3\r\n"
                                             "Auxillary Parameters = 1\r\n"
                                             "Parameter = LOG|Torque\r\n"
                                             "Parameter = AXIS|Speed\r\n"
                                             "Parameter = AXIS|Load\r\n"
                                             "Parameter = ECU|Lambda\r\n";

// A file in the temporary directory, removed when the object goes.
class TempFile {
public:
    explicit TempFile(const std::string& name, std::string_view contents = {})
        : m_path(std::filesystem::temp_directory_path() /
                 ("zrk_log_" + std::to_string(::getpid()) + "_" + name)) {
        std::ofstream(m_path, std::ios::binary).write(contents.data(), contents.size());
    }
    ~TempFile() {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::u16string Utf16Path() const { return m_path.u16string(); }

private:
    std::filesystem::path m_path;
};

} // namespace zrk
