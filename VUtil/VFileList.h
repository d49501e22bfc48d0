#pragma once
// The file names of one folder that match a set of patterns, with renaming and deleting of the
// listed files.

#include "CString.h"

#include <memory>

class VFileList {
public:
    VFileList();
    virtual ~VFileList();
    VFileList(const VFileList&) = delete;
    VFileList& operator=(const VFileList&) = delete;

    // Drops every name and sets the folder.
    void SetFolder(const CString& folder);
    const CString& GetFolder() const;
    // Drops every name; the folder stays.
    void Clear();

    // Appends the names of the folder's files (not folders) that match one of patterns, separated
    // by '|' ("*.sim|*.txt"); '*' and '?' match as in file choosers, letters in either case.
    // A file that matches two patterns is listed twice. Always 1.
    int ReadFile(const CString& patterns);

    int GetNum() const;
    CString& FileName(int i);
    const CString& GetFileName(int i) const;
    // The folder and name i joined.
    CString GetPath(int i) const;
    // 1 when file i exists and may not be written.
    int IsReadOnly(int i) const;
    // Deletes file i and drops its name; 0 (list unchanged) when it is missing, a folder,
    // read-only or cannot be deleted.
    int RemoveFile(int i);
    // Renames file i within the folder; 0 (nothing changed) when newName would leave the folder,
    // a file of that name exists, or the rename fails.
    int ChgFileName(int i, const CString& newName);

private:
    struct State;
    std::unique_ptr<State> m;
};
