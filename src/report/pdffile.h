#pragma once

#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

namespace report::pdf {

// Appends a number as PDF writes it: at most three decimals, no exponent, no trailing zeros.
void appendNumber(std::string& out, double v);
void appendInt(std::string& out, long long v);
// A text string of an information dictionary: <FEFF...> in UTF-16BE.
void appendTextString(std::string& out, const QString& s);

// Writes a PDF file object by object straight to a device: nothing is kept but the offset of each
// object, so memory does not grow with the size of the document.
class PdfFile {
public:
    explicit PdfFile(QIODevice& out);
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // A new object number; its object may be written at any time before finish().
    int reserve();
    // A whole object "id 0 obj <body> endobj".
    void writeObject(int id, std::string_view body);
    // A stream object: `dict` holds the dictionary's entries other than /Length and /Filter; the data is
    // compressed with FlateDecode.
    void writeStream(int id, std::string_view dict, std::string_view data);
    // The cross-reference table and trailer; false when the device failed or an object is missing.
    bool finish(int catalog, int info);

private:
    void put(std::string_view s);
    void flush();
    void startObject(int id);

    struct Deflater;
    QIODevice& out_;
    std::string buffer_;
    long long written_ = 0; // bytes handed to the device
    std::vector<long long> offsets_{0};
    std::unique_ptr<Deflater> deflater_;
    bool ok_ = true;
};

} // namespace report::pdf
