#pragma once

#include "TPage.h"

#include <array>
#include <vector>

class PageForm;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Агент": the agent sign and the agent's and supplier's data, sent to the item last
// registered (as composites 1223 and 1224) or to the receipt as single tags. The receipt
// operations page calls the item-mode senders after registering an item.
class TfmFNAgent : public TPage {
  Q_OBJECT

 public:
  explicit TfmFNAgent(QWidget* parent = nullptr);

  // The senders of the item mode, in the order the receipt operations page calls them.
  void sendItemAgentSign();
  void sendItemAgentData();
  void sendItemSupplierInn();
  void sendItemSupplierData();

 private:
  // One text field of the agent or supplier data, with the box that says it is sent.
  struct TagField {
    int tag;
    bool phones;  // several numbers, separated by commas
    QLineEdit* edit;
    QCheckBox* use;
  };

  // The fields of a group, (tag, label) each: their edits in one column, then their use
  // boxes in the next.
  using TagList = std::initializer_list<std::pair<int, const char*>>;
  static std::vector<QLineEdit*> addTagEdits(PageForm& form, TagList tags);
  static void addUseBoxes(PageForm& form, std::vector<TagField>& fields, TagList tags,
                          const std::vector<QLineEdit*>& edits);
  bool itemMode() const;
  void sendComposite(int tag, const std::vector<TagField>& fields);
  void followMode();
  std::int32_t agentSign() const;
  void sendAgentSign();
  void sendAgentData();
  void sendSupplierInn();
  void sendSupplierData();

  std::array<QCheckBox*, 7> chkAgent{};
  std::vector<TagField> agentFields;
  std::vector<TagField> supplierFields;
  QLineEdit* edtSupplierINN;
  QCheckBox* chkSupplierINN;
  QPushButton* btnSendSupplierINN;
  QRadioButton* rbItem;
  QRadioButton* rbDocument;
};
