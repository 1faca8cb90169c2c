#include "store/encoding.h"

#include <iconv.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cerrno>

namespace cenzurka {

namespace {

// An iconv descriptor is not safe to share between threads, so each thread opens its own.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != invalidDescriptor()) {
      ::iconv_close(cd_);
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // `skipInvalid` tells how many input bytes an unconvertible sequence at its argument spans;
  // each such sequence becomes one "?".
  template <typename SkipInvalid>
  std::string convert(std::string_view input, SkipInvalid skipInvalid) {
    std::string output;
    if (cd_ == invalidDescriptor()) {
      return output;
    }
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    output.reserve(input.size() * 2 + 16);
    char buffer[4096];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
      char* out = buffer;
      std::size_t outLeft = sizeof(buffer);
      const std::size_t result = ::iconv(cd_, &in, &inLeft, &out, &outLeft);
      const int error = errno;
      output.append(buffer, static_cast<std::size_t>(out - buffer));
      if (result != static_cast<std::size_t>(-1) || error == E2BIG) {
        continue;
      }
      // EILSEQ (no mapping or malformed) or EINVAL (cut off at the end).
      ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      const std::size_t skip = skipInvalid(std::string_view(in, inLeft));
      output.push_back('?');
      in += skip;
      inLeft -= skip;
    }
    return output;
  }

 private:
  static iconv_t invalidDescriptor() { return reinterpret_cast<iconv_t>(-1); }

  iconv_t cd_;
};

// Length of the UTF-8 character starting `text`, or 1 when it is malformed, so a valid character
// without a Windows-1250 form becomes a single "?".
std::size_t utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  if (length > text.size()) {
    return 1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return 1;
    }
  }
  return length;
}

}  // namespace

std::string cp1250ToUtf8(std::string_view bytes) {
  thread_local Converter converter("UTF-8", "WINDOWS-1250");
  // The five byte values Windows-1250 leaves undefined stand alone.
  return converter.convert(bytes, [](std::string_view) { return std::size_t{1}; });
}

std::string utf8ToCp1250(std::string_view text) {
  thread_local Converter converter("WINDOWS-1250", "UTF-8");
  return converter.convert(text, utf8SequenceLength);
}

std::string upperPolish(std::string_view text) {
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  unicode.toUpper(icu::Locale("pl"));
  std::string result;
  unicode.toUTF8String(result);
  return result;
}

}  // namespace cenzurka
