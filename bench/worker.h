// The frame of the two programs that do the benchmark's work, ours and the peers'. bench/workers.py sends each a line
// with a work's name, an input and an output path, separated by tabs, and is answered with the work's figure.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

struct Request
{
    std::string input;  // a path, or a number
    std::string output; // where the result goes; empty when nobody will check it
};

// Answers its figure, which is the seconds that passed unless it says otherwise.
using Work = double (*)(const Request&);

// A file offers its works by defining one of these.
struct Works
{
    static inline std::map<std::string, Work>& All()
    {
        static std::map<std::string, Work> all;
        return all;
    }

    Works(std::initializer_list<std::pair<const std::string, Work>> works) { All().insert(works); }
};

inline void Require(bool succeeded, const char* what)
{
    if (!succeeded)
        throw std::runtime_error(what);
}

template <typename Body>
double SecondsOf(Body body)
{
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Waits while the script reads this process's CPU clock, which Wine itself shows only in steps of 10 ms.
inline void MarkCpuTime()
{
    std::cout << "mark" << std::endl;
    std::string answer;
    std::getline(std::cin, answer);
}

// A part of a work that counts.
template <typename Body>
double Measure(Body body)
{
    MarkCpuTime();
    const double seconds = SecondsOf(body);
    MarkCpuTime();
    return seconds;
}

inline Bytes LoadInput(const Request& request)
{
    std::ifstream file(request.input, std::ios::binary | std::ios::ate);
    Require(file.is_open(), "the input could not be opened");
    Bytes bytes(static_cast<size_t>(file.tellg()));
    file.seekg(0).read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

inline void SaveOutput(const Request& request, std::span<const uint8_t> bytes, const std::string& header = {})
{
    if (request.output.empty())
        return;
    std::ofstream file(request.output, std::ios::binary);
    file << header;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

enum class PictureKind
{
    Bilevel, // eight pixels a byte, 1 for black
    Grey,    // a byte a pixel
    Colour,  // three bytes a pixel
};

// As a Netpbm file. The rows have no padding.
inline void SavePicture(const Request& request, PictureKind kind, uint32_t width, uint32_t height,
                        std::span<const uint8_t> rows)
{
    const std::string size = std::to_string(width) + ' ' + std::to_string(height);
    const char* const kHeaders[] = {"P4\n", "P5\n", "P6\n"};
    const std::string levels = kind == PictureKind::Bilevel ? "" : "255\n";
    SaveOutput(request, rows, kHeaders[static_cast<int>(kind)] + size + "\n" + levels);
}

// Answers the program's exit code.
inline int ServeRequests()
try
{
    std::string name;
    for (Request request; std::getline(std::cin, name, '\t');)
    {
        std::getline(std::getline(std::cin, request.input, '\t'), request.output);
        const double figure = Works::All().at(name)(request);
        std::cout << figure << std::endl;
    }
    return EXIT_SUCCESS;
}
catch (const std::exception& error)
{
    std::cerr << "bench: " << error.what() << std::endl;
    return EXIT_FAILURE;
}
