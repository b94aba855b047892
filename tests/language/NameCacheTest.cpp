#include "language/NameCache.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace rms {
namespace {

    // The cache answers exactly as the index does, the first time and when it
    // remembers: for every name, for near misses that share its length and
    // most bytes, and for words of every length around the eight-byte steps
    // and the longest word it keeps, asked in an order that makes slots
    // change hands.
    TEST(NameCache, AnswersAsTheIndexDoes)
    {
        const NameIndex &index = NameIndex::Instance();
        std::vector<std::string> words;
        for (const NameEntry &entry : index.Entries()) {
            const std::string name(entry.name);
            words.push_back(name);
            std::string changedLast = name;
            changedLast.back() = changedLast.back() == 'x' ? 'y' : 'x';
            words.push_back(changedLast);
            std::string changedFirst = name;
            changedFirst.front() = changedFirst.front() == 'Q' ? 'q' : 'Q';
            words.push_back(changedFirst);
            words.push_back(name + "_");
            if (name.size() > 1)
                words.push_back(name.substr(0, name.size() - 1));
        }
        for (std::size_t size = 1; size <= 40; ++size) {
            words.push_back(std::string(size, 'a'));
            words.push_back(std::string(size, 'a') + "b");
            words.push_back(std::to_string(size * 7919));
        }
        std::mt19937 random(11);
        NameCache cache;
        for (int round = 0; round < 4; ++round) {
            std::shuffle(words.begin(), words.end(), random);
            for (const std::string &word : words)
                ASSERT_EQ(cache.Find(word), index.Find(word)) << word << " in round " << round;
        }
    }

}  // namespace
}  // namespace rms
