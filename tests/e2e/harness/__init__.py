"""The end-to-end harness: runs packed scripts under Wine and checks them from outside."""
