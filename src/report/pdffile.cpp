/*
 * Writes a PDF file to a device in one pass, keeping only each object's byte offset so that
 * finish() can write the cross-reference table at the end. Callers take numbers with reserve(),
 * write each object once with writeObject() or writeStream(), and call finish() last. Output
 * passes through a 64 KiB buffer, and stream data is deflated by one reused zlib stream.
 */
#include "pdffile.h"

#include <QIODevice>

#include <charconv>
#include <cmath>
#include <cstdio>

#include <zlib.h>

namespace report::pdf {

void appendInt(std::string& out, long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void appendNumber(std::string& out, double v) {
    // Non-finite or huge values are written as 0. The value is rounded to thousandths first:
    // 12.3456 gives m = 12346, written "12.346"; 0.5 gives 500, so "0" then ".500" trimmed to
    // ".5"; -0.0004 rounds to 0 and prints "0" with no sign.
    if (!std::isfinite(v) || std::abs(v) > 1e12)
        v = 0;
    long long m = std::llround(v * 1000);
    if (m < 0) {
        out += '-';
        m = -m;
    }
    appendInt(out, m / 1000);
    int frac = static_cast<int>(m % 1000);
    if (frac == 0)
        return;
    char d[4] = {'.', char('0' + frac / 100), char('0' + frac / 10 % 10), char('0' + frac % 10)};
    int n = 4;
    while (d[n - 1] == '0')
        --n;
    out.append(d, static_cast<size_t>(n));
}

void appendTextString(std::string& out, const QString& s) {
    static const char hex[] = "0123456789ABCDEF";
    // FEFF marks UTF-16BE. Each QChar is one code unit, so a character beyond the BMP comes out as
    // its two surrogates, eight hex digits.
    out += "<FEFF";
    for (QChar c : s) {
        const char16_t u = c.unicode();
        out += hex[(u >> 12) & 15];
        out += hex[(u >> 8) & 15];
        out += hex[(u >> 4) & 15];
        out += hex[u & 15];
    }
    out += '>';
}

// One zlib stream reused for every PDF stream of the file.
struct PdfFile::Deflater {
    z_stream z{};
    std::string out;
    // The fastest level: page contents repeat themselves so much that it still packs them well.
    Deflater() { deflateInit(&z, Z_BEST_SPEED); }
    ~Deflater() { deflateEnd(&z); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    const std::string& compress(std::string_view in) {
        deflateReset(&z);
        // deflateBound is the worst-case output size, so one Z_FINISH call ends the stream; the
        // returned reference into out is valid only until the next compress().
        out.resize(deflateBound(&z, static_cast<uLong>(in.size())));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = static_cast<uInt>(in.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, Z_FINISH);
        out.resize(z.total_out);
        return out;
    }
};

PdfFile::PdfFile(QIODevice& out) : out_(out), deflater_(std::make_unique<Deflater>()) {
    buffer_.reserve(1 << 17);
    // The binary comment tells transfer programs the file is not plain text.
    put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

PdfFile::~PdfFile() = default;

int PdfFile::reserve() {
    // -1 marks a number whose object is not written yet; offsets_ starts with object 0's entry, so
    // the first number given is 1.
    offsets_.push_back(-1);
    return static_cast<int>(offsets_.size() - 1);
}

void PdfFile::put(std::string_view s) {
    buffer_.append(s);
    if (buffer_.size() >= (1 << 16))
        flush();
}

void PdfFile::flush() {
    if (buffer_.empty())
        return;
    // After a failed write nothing more goes to the device, but written_ still counts the bytes so
    // later offsets stay consistent.
    if (ok_ && out_.write(buffer_.data(), static_cast<qint64>(buffer_.size())) !=
                   static_cast<qint64>(buffer_.size()))
        ok_ = false;
    written_ += static_cast<long long>(buffer_.size());
    buffer_.clear();
}

void PdfFile::startObject(int id) {
    // The object begins after the bytes already handed over plus those still buffered.
    offsets_[static_cast<size_t>(id)] = written_ + static_cast<long long>(buffer_.size());
    std::string head;
    appendInt(head, id);
    head += " 0 obj\n";
    put(head);
}

void PdfFile::writeObject(int id, std::string_view body) {
    startObject(id);
    put(body);
    put("\nendobj\n");
}

void PdfFile::writeStream(int id, std::string_view dict, std::string_view data) {
    // Compressed before anything is written because /Length in the dictionary needs the packed
    // size.
    const std::string& packed = deflater_->compress(data);
    startObject(id);
    std::string head = "<<";
    head += dict;
    head += "/Filter/FlateDecode/Length ";
    appendInt(head, static_cast<long long>(packed.size()));
    head += ">>\nstream\n";
    put(head);
    put(packed);
    put("\nendstream\nendobj\n");
}

bool PdfFile::finish(int catalog, int info) {
    const long long xref = written_ + static_cast<long long>(buffer_.size());
    std::string s = "xref\n0 ";
    appendInt(s, static_cast<long long>(offsets_.size()));
    // Every entry is exactly 20 bytes, hence the \r\n ending; object 0 heads the free list.
    s += "\n0000000000 65535 f\r\n";
    bool complete = true;
    for (size_t i = 1; i < offsets_.size(); ++i) {
        // An object reserved but never written is listed at offset 0 and makes the result false.
        complete = complete && offsets_[i] >= 0;
        char entry[48];
        std::snprintf(entry, sizeof entry, "%010lld 00000 n\r\n", std::max(0LL, offsets_[i]));
        s += entry;
    }
    s += "trailer\n<</Size ";
    appendInt(s, static_cast<long long>(offsets_.size()));
    s += "/Root ";
    appendInt(s, catalog);
    s += " 0 R/Info ";
    appendInt(s, info);
    s += " 0 R>>\nstartxref\n";
    appendInt(s, xref);
    s += "\n%%EOF\n";
    put(s);
    flush();
    return ok_ && complete;
}

} // namespace report::pdf
