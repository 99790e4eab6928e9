/*
 * Checks how pages join, leave and die with a TParamPages list, and how the list finds pages by
 * class. A page joins a list through SetOwner and can only be in one list at a time. It leaves the
 * list when it is deleted, and the list destroys any pages still in it. Look-ups return the first
 * page of a class, and CloseEvent reaches each page once. The last test checks which TRegParams
 * fields ClearRegParams resets, and to what: empty texts, 255 for the byte codes, 0 for the ports
 * and change reasons, while serials, DocNumber and the flags are kept.
 */
#include "TParamPages.h"
#include "WizardTestSupport.h"

#include <QPointer>

#include <gtest/gtest.h>

using namespace Enrolla;

namespace {

using P = PageClass;

TEST(TParamPagesTest, APageBelongsToOneListAtATime) {
  TParamPages first, second;
  auto* page = new ScriptedPage(P::TfmFFD);
  // A page that has not yet been given an owner reports index -1 rather than a position.
  EXPECT_EQ(page->GetIndex(), -1);
  page->SetOwner(&first);
  EXPECT_EQ(first.Count(), 1);
  EXPECT_EQ(page->GetIndex(), 0);
  // SetOwner to a second list also removes the page from the first, so first.Count() drops back to
  // 0.
  page->SetOwner(&second);
  EXPECT_EQ(first.Count(), 0);
  EXPECT_EQ(second.Items(0), page);
  EXPECT_EQ(page->Owner(), &second);
}

TEST(TParamPagesTest, TheListOwnsItsPagesAndAPageLeavesItWhenDestroyed) {
  // QPointer turns null once its QObject is destroyed, so it can observe a page's death after the
  // list has gone out of scope.
  QPointer<TParamPage> kept;
  {
    TParamPages pages;
    for (const PageClass pageClass : {P::TfmConnectDevice, P::TfmFFD, P::TfmINN})
      (new ScriptedPage(pageClass))->SetOwner(&pages);
    // Deleting the middle page directly takes it out of the list, so TfmINN moves up from index 2
    // to index 1.
    delete pages.Items(1);
    EXPECT_EQ(pages.Count(), 2);
    EXPECT_EQ(pages.IndexOfClass(P::TfmINN), 1);
    kept = pages.Items(0);
  }
  // Only the list's destruction can have deleted page 0, since nothing else deletes it.
  EXPECT_TRUE(kept.isNull());
}

TEST(TParamPagesTest, LookUpsFindTheFirstPageOfAClassAndNothingForOthers) {
  TParamPages pages;
  for (const PageClass pageClass : {P::TfmConnectDevice, P::TfmFFD, P::TfmFFD})
    (new ScriptedPage(pageClass))->SetOwner(&pages);
  // The two TfmFFD pages sit at indices 1 and 2, and both look-ups give index 1, the first match.
  EXPECT_EQ(pages.PageByClass(P::TfmFFD), pages.Items(1));
  EXPECT_EQ(pages.IndexOfClass(P::TfmFFD), 1);
  EXPECT_EQ(pages.PageByClass(P::TfmINN), nullptr);
  EXPECT_EQ(pages.IndexOfClass(P::TfmINN), -1);
  const ScriptedPage stranger(P::TfmFFD);
  // IndexOf matches by pointer, not by class, so an unowned TfmFFD page gives -1 even though the
  // list holds TfmFFD pages.
  EXPECT_EQ(pages.IndexOf(&stranger), -1);

  // Each of the three pages must see CloseEvent exactly once.
  pages.CloseEvent();
  for (int index = 0; index < pages.Count(); ++index)
    EXPECT_EQ(static_cast<ScriptedPage*>(pages.Items(index))->closeCount, 1);
}

TEST(TControllerTest, ClearingTheRegistrationDataResetsItsTextsAndCodesOnly) {
  TController controller;
  TRegParams& params = controller.RegParams;
  for (QString* text :
       {&params.INN,       &params.RNM,           &params.User,          &params.Cashier,
        &params.Address,   &params.AutomatNumber, &params.TaxOfficeURL,  &params.SenderEmail,
        &params.PayPlace,  &params.OFDName,       &params.OFDUrl,        &params.OFDINN,
        &params.OFDServer, &params.CashierINN,    &params.X5FactoryCode, &params.FNSerial,
        &params.KKTSerial, &params.FiscalSign,    &params.VersionKKT,    &params.ServerKM})
    *text = QStringLiteral("значение");
  // Chained assignment gives all four fields the value 1, so the later 255 can only come from the
  // reset.
  params.TaxSystem = params.Agent = params.WorkMode = params.WorkModeEx = 1;
  params.ReasonCode = params.FFD = 2;
  params.OFDPort = 7777;
  params.PortKM = 8888;
  params.ReasonCodesEx = 5;
  params.DocNumber = 3;
  params.FirstTime = params.NewFN = params.OFDEnabled = params.GameSign = true;

  controller.ClearRegParams();

  for (const QString* text :
       {&params.INN, &params.RNM, &params.User, &params.Cashier, &params.Address,
        &params.AutomatNumber, &params.TaxOfficeURL, &params.SenderEmail, &params.PayPlace,
        &params.OFDName, &params.OFDUrl, &params.OFDINN, &params.OFDServer, &params.CashierINN})
    EXPECT_TRUE(text->isEmpty());
  // For these byte fields the reset value is 255, not 0.
  for (const std::uint8_t bits :
       {params.TaxSystem, params.Agent, params.WorkMode, params.WorkModeEx})
    EXPECT_EQ(bits, 255);
  EXPECT_EQ(params.ReasonCode, 255);
  EXPECT_EQ(params.FFD, 255);
  EXPECT_EQ(params.OFDPort, 0);
  // The marking server and the change reasons belong to one pass as well.
  EXPECT_TRUE(params.ServerKM.isEmpty());
  EXPECT_EQ(params.PortKM, 0);
  EXPECT_EQ(params.ReasonCodesEx, 0u);

  // These five texts, DocNumber and the four flags must survive the reset unchanged.
  for (const QString* text : {&params.X5FactoryCode, &params.FNSerial, &params.KKTSerial,
                              &params.FiscalSign, &params.VersionKKT})
    EXPECT_EQ(*text, QStringLiteral("значение"));
  EXPECT_EQ(params.DocNumber, 3);
  EXPECT_TRUE(params.FirstTime && params.NewFN && params.OFDEnabled && params.GameSign);
}

}  // namespace
