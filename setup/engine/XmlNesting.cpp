#include "XmlNesting.h"

namespace
{

bool StartsWith(const std::string& text, size_t position, const char* prefix)
{
    return text.compare(position, std::char_traits<char>::length(prefix), prefix) == 0;
}

size_t After(const std::string& text, size_t from, const char* end)
{
    const size_t found = text.find(end, from);
    return found == std::string::npos ? text.size() : found + std::char_traits<char>::length(end);
}

bool IsNameStart(char unit)
{
    const unsigned char byte = static_cast<unsigned char>(unit);
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '_' || byte >= 0x80;
}

} // namespace

size_t DeepestNesting(const std::string& text)
{
    size_t depth = 0;
    size_t deepest = 0;
    size_t position = 0;
    while (position < text.size())
    {
        if (text[position] != '<')
        {
            ++position;
        }
        else if (StartsWith(text, position, "<!--"))
        {
            position = After(text, position + 4, "-->");
        }
        else if (StartsWith(text, position, "<![CDATA["))
        {
            position = After(text, position + 9, "]]>");
        }
        else if (StartsWith(text, position, "</"))
        {
            depth -= depth > 0 ? 1 : 0;
            position = After(text, position, ">");
        }
        else if (position + 1 < text.size() && IsNameStart(text[position + 1]))
        {
            char quote = 0;
            size_t end = position + 1;
            for (; end < text.size() && (quote || text[end] != '>'); ++end)
            {
                if (quote && text[end] == quote)
                    quote = 0;
                else if (!quote && (text[end] == '"' || text[end] == '\''))
                    quote = text[end];
            }
            if (end >= text.size() || text[end - 1] != '/')
                deepest = ++depth > deepest ? depth : deepest;
            position = end + 1;
        }
        else
        {
            position = After(text, position + 1, ">");
        }
    }
    return deepest;
}
