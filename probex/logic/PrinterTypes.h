#pragma once

#include <QString>

#include <cstdint>

// Texts for the codes a fiscal storage reports: its errors, the types of its documents
// and the outcome of a key update. Pure functions; the document types come back in the
// interface language, the error texts are fixed Russian texts.

// The number of keys updated, kept above the two flag bits of the key update status.
int GetKeysCount(std::int32_t updateKeysStatus);

// The key update text shown after a status read: the outcome of UpdateKeysResultCode,
// and a second line when UpdateKeysStatus says that the update was not done.
QString GetUpdateKeysResult(std::int32_t updateKeysResultCode, std::int32_t updateKeysStatus);

// "Неизвестный код ошибки" for a code the storage does not define.
QString GetFNErrorDescription(int code);

// The type of a document found in the fiscal storage.
QString FNFindDocumentTypeToStr(int code);

// The type of the document open in the fiscal storage, as its status reports it.
QString FNStatusDocumentTypeToStr(int code);
