#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

// The paying agent's block as the end-to-end tests send it from the "Агент" page: two
// payer phones, the operation, the operator's INN and phone, the supplier's name and INN,
// agent sign 6 and none of the optional tags.
inline void fillAgentBlock(QWidget& agent) {
  const auto text = [&agent](const char* name, const QString& value) {
    auto* edit = agent.findChild<QLineEdit*>(QLatin1String(name));
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(value);
  };
  const auto check = [&agent](const char* name, bool checked) {
    auto* box = agent.findChild<QCheckBox*>(QLatin1String(name));
    ASSERT_NE(box, nullptr) << name;
    box->setChecked(checked);
  };
  text("edtTag1075", QStringLiteral("+79001112233, +79004445566"));
  text("edtTag1044", QStringLiteral("Оплата услуг"));
  text("edtTag1016", QStringLiteral("7707083893"));
  text("edtTag1171", QStringLiteral("+79007778899"));
  text("edtTag1225", QStringLiteral("ООО Поставщик"));
  text("edtSupplierINN", QStringLiteral("7707083893"));
  for (const char* unused : {"chkTag1073", "chkTag1074", "chkTag1026", "chkTag1005"})
    check(unused, false);
  check("chkAgent6", true);
}
