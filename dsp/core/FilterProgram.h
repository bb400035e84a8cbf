// One named parameter set: the unit of presets of filters and effect definitions.
#pragma once

class FilterProgram {
public:
    static constexpr int kNameSize = 24;  // 23 characters and the terminator

    FilterProgram();
    ~FilterProgram();
    FilterProgram(const FilterProgram&) = delete;
    FilterProgram& operator=(const FilterProgram&) = delete;

    // Frees the values and allocates count zeros (none for 0; count 0 when allocation fails).
    void Resize(int count);
    float GetValue(int index) const;        // 0 out of range
    void SetValue(int index, float value);  // ignored out of range
    // Grows by one zero, keeping the values; unchanged when allocation fails. False then.
    bool AppendValue();
    // Shrinks by one; frees the array when fewer than two values were held.
    void RemoveLastValue();
    int GetCount() const { return m_count; }
    const char* GetName() const { return m_name; }
    void SetName(const char* name);  // at most 23 characters
    // Copies values and name; resizes first when the counts differ.
    void Assign(const FilterProgram& other);

    const float* Values() const { return m_values; }

private:
    char m_name[kNameSize];
    float* m_values;
    int m_count;
};

// Copies at most max characters of src into dst and terminates it (dst holds max + 1).
void CopyText(char* dst, const char* src, int max);
